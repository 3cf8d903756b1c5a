/*
 * Edits the names of the five cost-centre levels: the five fields are filled from, and saved
 * through, a LevelNamesEditor built on the working folder. The constructor lays out the form
 * before initial() connects and loads, since loading writes into the fields and enables the save
 * button; saving accepts the dialog only when the editor stores the names.
 */
#include "windows/ui/WndCfgCC.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "windows/ui/controls/CharacterLimit.h"

namespace windows::ui {

WndCfgCC::WndCfgCC(report::AppContext& context, QWidget* parent)
    : Form(QStringLiteral("Configuración de los centros de costos"), QSize(341, 219),
           SystemMenu::Shown, parent),
      m_editor(context, QDir::currentPath())
{
    CreateForm();
    initial();
}

void WndCfgCC::CreateForm()
{
    oGroupBox1 = new QGroupBox(QStringLiteral("Niveles del centro de costos"), this);
    oGroupBox1->setGeometry(24, 12, 290, 146);
    oLabels[0] = label(oGroupBox1, {20, 24, 61, 14}, QStringLiteral("Primer nivel :"));
    oLabels[1] = label(oGroupBox1, {20, 48, 75, 14}, QStringLiteral("Segundo nivel :"));
    oLabels[2] = label(oGroupBox1, {20, 72, 63, 14}, QStringLiteral("Tercer nivel :"));
    oLabels[3] = label(oGroupBox1, {20, 96, 63, 14}, QStringLiteral("Cuarto nivel :"));
    oLabels[4] = label(oGroupBox1, {20, 120, 63, 14}, QStringLiteral("Quinto nivel :"));
    oEdit1 = edit(oGroupBox1, {120, 20, 150, 20});
    oEdit2 = edit(oGroupBox1, {120, 44, 150, 20});
    oEdit3 = edit(oGroupBox1, {120, 68, 150, 20});
    oEdit4 = edit(oGroupBox1, {120, 92, 150, 20});
    oEdit5 = edit(oGroupBox1, {120, 116, 150, 20});
    // Each field refuses text longer than kMaxNameLength; the validator is a child of its field
    // and is deleted with it.
    for (QLineEdit* field : edits())
        field->setValidator(new CharacterLimit(LevelNamesEditor::kMaxNameLength, field));

    oButton1 = bitmapButton(this, {176, 168, 154, 38}, QStringLiteral("Cerrar ventana"),
                            QLatin1String(kIconError));
    oButton2 = bitmapButton(this, {12, 168, 154, 38}, QStringLiteral("Grabar cambios"),
                            QLatin1String(kIconCorrecto));
    connect(oButton1, &QPushButton::clicked, this, &WndCfgCC::Cerrar);
    connect(oButton2, &QPushButton::clicked, this, &WndCfgCC::Grabarcambios);
}

void WndCfgCC::initial()
{
    // Without a connection there is nothing to save the names on.
    oButton2->setEnabled(false);
    // On a failed connection the fields stay empty and the save button stays disabled.
    if (!m_editor.Conectarse())
        return;
    oButton2->setEnabled(true);
    const LevelNames loaded = m_editor.load();
    const auto fields = edits();
    // Field i receives level i, the first level going into oEdit1.
    for (size_t index = 0; index < fields.size(); ++index)
        fields[index]->setText(loaded[index]);
}

LevelNames WndCfgCC::names() const
{
    LevelNames result;
    const auto fields = edits();
    // Reads the fields in the same order initial() fills them, so index 0 is the first level.
    for (size_t index = 0; index < fields.size(); ++index)
        result[index] = fields[index]->text();
    return result;
}

void WndCfgCC::Grabarcambios()
{
    // When not connected or when the save fails, the dialog stays open with the typed names.
    if (m_editor.isConnected() && m_editor.Grabarcambios(names()))
        accept();
}

void WndCfgCC::Cerrar()
{
    reject();
}

} // namespace windows::ui
