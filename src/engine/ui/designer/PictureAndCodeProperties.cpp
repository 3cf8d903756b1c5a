// The property panel's sections for pictures and barcodes: where a picture comes
// from (an expression, the folder of relative paths, or a fixed file), and a
// barcode's kind and data with the verdict of its rules on the sample values.
#include "engine/ui/designer/PropertyPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "base/FileDialogs.h"
#include "engine/Barcodes.h"
#include "engine/designer/CodeCheck.h"
#include "engine/designer/Document.h"
#include "engine/ui/designer/PropertyForm.h"

namespace engine::ui {

namespace {

// A path as an expression: a text literal with its quotes doubled.
QString quoted(const QString& path)
{
    // Each quote is doubled, then the whole path is wrapped in quotes. For example, Fotos\a"b.png
    // becomes "Fotos\a""b.png".
    QString text = path;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

// Both the Ruta field and the file button write the object's text as an expression. The folder is
// a separate field.
void PropertyPanel::buildImage(PropertyForm& form)
{
    form.section(QStringLiteral("Imagen"));
    form.text(
        QStringLiteral("Ruta"), [this] { return first().text; },
        [this](const QString& text) {
            change([text](LayoutObject& o) { o.text = text; }, QStringLiteral("cambiar imagen"));
        },
        [this] { editMainText(); });
    form.text(
        QStringLiteral("Carpeta"), [this] { return first().imageFolder; },
        [this](const QString& folder) {
            // The folder is stored trimmed, so spaces typed around it never reach the object.
            change([folder](LayoutObject& o) { o.imageFolder = folder.trimmed(); },
                   QStringLiteral("cambiar carpeta de la imagen"));
        });
    form.note(QStringLiteral("La ruta es una expresión: un campo o variable con la ruta de la "
                             "foto (una ruta relativa se busca en la carpeta, como .\\Fotos), o "
                             "un archivo fijo entre comillas."));
    // Without a file-dialog service the panel offers no file button, only the typed path.
    if (!m_fileDialogs)
        return;
    auto* fixed = new QPushButton(QStringLiteral("Elegir un archivo fijo..."));
    fixed->setObjectName(QStringLiteral("chooseImageFile"));
    form.widget(fixed);
    connect(fixed, &QPushButton::clicked, this, [this] {
        const QString path = m_fileDialogs->getOpenFileName(
            this, QStringLiteral("Elegir la imagen"), QDir::currentPath(),
            QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.bmp *.gif);;Todos los archivos (*)"));
        // An empty path is a cancelled dialog, so no edit is made.
        if (path.isEmpty())
            return;
        // Native separators, then quotes, so the file path is a fixed text literal. Clearing the
        // folder in the same edit leaves no folder to combine with the chosen path.
        const QString source = quoted(QDir::toNativeSeparators(path));
        change(
            [source](LayoutObject& o) {
                o.text = source;
                o.imageFolder.clear();
            },
            QStringLiteral("elegir imagen"));
    });
}

void PropertyPanel::buildBarcode(PropertyForm& form)
{
    form.section(QStringLiteral("Código de barras"));
    QStringList names;
    for (const barcode::Symbology& s : barcode::symbologies())
        names << s.name;
    form.choice(
        QStringLiteral("Tipo"), names,
        [this] {
            // The stored type is resolved through symbology first, then found by id in the list.
            // If it is not listed, the first kind is shown.
            const QString id = barcode::symbology(first().barcodeType).id;
            for (int i = 0; i < barcode::symbologies().size(); ++i)
                if (barcode::symbologies()[i].id == id)
                    return i;
            return 0;
        },
        [this](int i) {
            // QList::value gives a default Symbology for an index outside the list, so such an
            // index stores its empty id.
            const QString id = barcode::symbologies().value(i).id;
            change([id](LayoutObject& o) { o.barcodeType = id; },
                   QStringLiteral("cambiar tipo de código"));
        });
    form.text(
        QStringLiteral("Datos"), [this] { return first().text; },
        [this](const QString& text) {
            change([text](LayoutObject& o) { o.text = text; },
                   QStringLiteral("cambiar datos del código"));
        },
        [this] { editMainText(); });
    form.check(
        QStringLiteral("Texto bajo el código"), [this] { return first().barcodeCaption; },
        [this](bool on) {
            change([on](LayoutObject& o) { o.barcodeCaption = on; },
                   QStringLiteral("cambiar texto del código"));
        });

    // The verdict follows every change of the kind or the data.
    auto* verdict = new QLabel;
    verdict->setObjectName(QStringLiteral("barcodeVerdict"));
    verdict->setWordWrap(true);
    form.widget(verdict);
    // The check runs on the first selected object with the panel's symbol table. Green text means
    // valid and red text means invalid.
    auto show = [this, verdict] {
        const designer::CodeCheck check = designer::checkBarcode(first(), m_symbols);
        verdict->setText(check.message);
        verdict->setStyleSheet(check.valid ? QStringLiteral("color: #1B5E20;")
                                           : QStringLiteral("color: #B00020;"));
    };
    show();
    // The label is the connection's context, so the connection ends when the label is deleted
    // along with its form.
    connect(&m_document, &designer::Document::changed, verdict, show);
}

} // namespace engine::ui
