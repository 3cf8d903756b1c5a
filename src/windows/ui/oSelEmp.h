#pragma once

#include <functional>

#include "windows/CompanySelection.h"
#include "windows/ui/FormKit.h"

class QPushButton;
class QTableWidget;

namespace report {
struct AppContext;
}

namespace windows::ui {

// Company selection: lists the companies, and on "Entrar" publishes the chosen
// company and its cost-centre structure and opens the main window.
class oSelEmp final : public Form
{
    Q_OBJECT
public:
    explicit oSelEmp(report::AppContext& context, QWidget* parent = nullptr);

    // What entering a company opens (the main window, modally); tests replace it.
    void setNextWindow(std::function<void()> open) { m_nextWindow = std::move(open); }

    const CompanySelection& selection() const { return m_selection; }

    QTableWidget* BrwEmpresas = nullptr;
    QPushButton* oBtnok = nullptr;
    QPushButton* oBtnSalir = nullptr;

public Q_SLOTS:
    void ClickEntrar();
    void clicksalir();

private:
    void CreateForm();
    void InitialWnd();
    void openMainWindow();

    report::AppContext& m_context;
    CompanySelection m_selection;
    std::function<void()> m_nextWindow;
};

} // namespace windows::ui
