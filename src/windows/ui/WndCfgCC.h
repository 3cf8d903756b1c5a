#pragma once

#include <array>

#include "windows/LevelNamesEditor.h"
#include "windows/ui/FormKit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
struct AppContext;
}

namespace windows::ui {

// Names of the five cost-centre levels of the current company, edited on a
// connection of the window's own, opened from the Report.ini of the working
// folder.
class WndCfgCC final : public Form
{
    Q_OBJECT
public:
    explicit WndCfgCC(report::AppContext& context, QWidget* parent = nullptr);

    LevelNames names() const;

    QGroupBox* oGroupBox1 = nullptr;
    std::array<QLabel*, 5> oLabels{};
    QLineEdit* oEdit1 = nullptr;
    QLineEdit* oEdit2 = nullptr;
    QLineEdit* oEdit3 = nullptr;
    QLineEdit* oEdit4 = nullptr;
    QLineEdit* oEdit5 = nullptr;
    QPushButton* oButton1 = nullptr;
    QPushButton* oButton2 = nullptr;

public Q_SLOTS:
    void Grabarcambios();
    void Cerrar();

private:
    void CreateForm();
    void initial();
    std::array<QLineEdit*, 5> edits() const { return {oEdit1, oEdit2, oEdit3, oEdit4, oEdit5}; }

    LevelNamesEditor m_editor;
};

} // namespace windows::ui
