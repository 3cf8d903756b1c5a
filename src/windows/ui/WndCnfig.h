#pragma once

#include "windows/SettingsFile.h"
#include "windows/ui/FormKit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
struct AppContext;
}

namespace windows::ui {

// Connection settings: server, database, user and password of section
// CONEXION of the program's Report.ini, which it creates with defaults when
// missing.
class WndCnfig final : public Form
{
    Q_OBJECT
public:
    explicit WndCnfig(report::AppContext& context, QWidget* parent = nullptr);

    QGroupBox* oGroupBox1 = nullptr;
    QLabel* oLabel1 = nullptr;
    QLabel* oLabel2 = nullptr;
    QLabel* oLabel3 = nullptr;
    QLabel* oLabel4 = nullptr;
    QLineEdit* oEditSer = nullptr;
    QLineEdit* oEditDb = nullptr;
    QLineEdit* oEditusu = nullptr;
    QLineEdit* oEditpass = nullptr;
    QLabel* oImage1 = nullptr;
    QPushButton* oBtnok = nullptr;
    QPushButton* oBtnSalir = nullptr;

    const QString& cProvaider() const { return m_file.cProvaider; }
    const QString& cMotor() const { return m_file.cMotor; }

public Q_SLOTS:
    void click_ok();
    void click_salir();

private:
    void CreateForm();
    void initial();

    report::AppContext& m_context;
    SettingsFile m_file;
};

// The character each typed password character is shown as: Windows-1252 207.
inline constexpr char16_t kPasswordMask = u'\u00CF';

} // namespace windows::ui
