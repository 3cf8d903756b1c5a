/*
 * Edits the four connection values kept in the settings file whose path reportIniPath derives from
 * the context's directory. The constructor builds the form, then initial() makes sure the file
 * exists and copies its values into the fields; the save button writes the fields back and accepts
 * the dialog, the other button rejects it without writing. The password field uses a private proxy
 * style so each typed character shows as kPasswordMask at once.
 */
#include "windows/ui/WndCnfig.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

#include "report/AppContext.h"
#include "base/Messages.h"
#include "windows/ConnectionSettings.h"

namespace windows::ui {

namespace {

// Shows every character of a password field as one fixed character, at once.
class PasswordMaskStyle final : public QProxyStyle
{
public:
    explicit PasswordMaskStyle(QChar mask) : m_mask(mask) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // The mask is returned as its UTF-16 code, the form Qt takes for this hint.
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        // A delay of zero hides each character immediately instead of briefly showing it as typed.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        // Every other hint is answered by the base style.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};

} // namespace

WndCnfig::WndCnfig(report::AppContext& context, QWidget* parent)
    : Form(QStringLiteral("Configurar conección"), QSize(379, 213), SystemMenu::Hidden, parent),
      m_context(context), m_file(reportIniPath(context.cDirectory))
{
    CreateForm();
    initial();
}

void WndCnfig::CreateForm()
{
    oGroupBox1 = new QGroupBox(QStringLiteral("Confugurar datos de conección"), this);
    oGroupBox1->setGeometry(24, 12, 262, 130);
    oLabel1 = label(oGroupBox1, {12, 24, 101, 14}, QStringLiteral("Nombre del servidor :"));
    oLabel2 = label(oGroupBox1, {12, 48, 75, 14}, QStringLiteral("Base de datos :"));
    oLabel3 = label(oGroupBox1, {12, 72, 43, 14}, QStringLiteral("Usuario :"));
    oLabel4 = label(oGroupBox1, {12, 96, 61, 14}, QStringLiteral("Contraseña :"));
    oEditSer = edit(oGroupBox1, {124, 20, 130, 20});
    oEditDb = edit(oGroupBox1, {124, 44, 130, 20});
    oEditusu = edit(oGroupBox1, {124, 68, 130, 20});
    oEditpass = edit(oGroupBox1, {124, 92, 130, 20});
    oEditpass->setEchoMode(QLineEdit::Password);
    auto* maskStyle = new PasswordMaskStyle(QChar(kPasswordMask));
    // setStyle does not take ownership, so parenting the style to the field deletes it with the
    // field.
    maskStyle->setParent(oEditpass);
    oEditpass->setStyle(maskStyle);

    oImage1 = new QLabel(this);
    oImage1->setGeometry(300, 40, 54, 54);
    oImage1->setPixmap(QIcon(QLatin1String(kIconPoliceman)).pixmap(QSize(54, 54)));
    // The image only decorates the window and never takes keyboard focus.
    oImage1->setFocusPolicy(Qt::NoFocus);
    oImage1->setAttribute(Qt::WA_TranslucentBackground);

    oBtnok = bitmapButton(this, {20, 156, 150, 42}, QStringLiteral("Grabar cambios"),
                          QLatin1String(kIconCorrecto));
    oBtnSalir = bitmapButton(this, {208, 156, 150, 42}, QStringLiteral("Salir sin grabar"),
                             QLatin1String(kIconError));
    connect(oBtnok, &QPushButton::clicked, this, &WndCnfig::click_ok);
    connect(oBtnSalir, &QPushButton::clicked, this, &WndCnfig::click_salir);
}

void WndCnfig::initial()
{
    // A failure to create the file is reported, but the fields are still filled from whatever
    // load() returns.
    if (!m_file.createIfMissing())
        m_context.messages.error(u"No se pudo crear el archivo de configuración " % m_file.path(),
                                 QStringLiteral("Configurar conección"));
    const ConnectionFields fields = m_file.load();
    oEditSer->setText(fields.server);
    oEditDb->setText(fields.database);
    oEditusu->setText(fields.usuario);
    oEditpass->setText(fields.passw);
}

void WndCnfig::click_ok()
{
    // Field order matches ConnectionFields: server, database, user, password.
    const ConnectionFields fields{oEditSer->text(), oEditDb->text(), oEditusu->text(),
                                  oEditpass->text()};
    // On a failed save the message names the file and the dialog stays open, so the typed values
    // are not lost.
    if (!m_file.save(fields)) {
        m_context.messages.error(u"No se pudieron grabar los cambios en el archivo " %
                                     m_file.path(),
                                 QStringLiteral("Configurar conección"));
        return;
    }
    accept();
}

void WndCnfig::click_salir()
{
    reject();
}

} // namespace windows::ui
