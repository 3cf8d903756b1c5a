/*
 * A modal main window for editing one layout. The constructor creates the document and its editor,
 * the canvas between two rulers, the data and property docks, the actions, menus, tool bars and
 * status bar, and connects the document's signals to the title, action and status updates.
 * openFile loads the requested file, and exec waits in a local event loop until the window is
 * hidden. Saving, save-as and preview go through the document and the injected message and
 * file-dialog services, and closing asks whether to save first.
 */
#include "engine/ui/designer/DesignerWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>

#include "base/FileDialogs.h"
#include "base/Messages.h"
#include "engine/PreviewFile.h"
#include "engine/Symbols.h"
#include "engine/designer/DataCatalog.h"
#include "engine/designer/DesignPreview.h"
#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/ui/PreviewWindow.h"
#include "engine/ui/designer/DataPanel.h"
#include "engine/ui/designer/DesignScene.h"
#include "engine/ui/designer/DesignCanvas.h"
#include "engine/ui/designer/PropertyPanel.h"
#include "engine/ui/designer/Ruler.h"

namespace engine::ui {

namespace {

// Number of pages the design preview writes.
constexpr int kPreviewPages = 3;

// File filter for the save dialog, chosen by project type.
QString kindFilter(ProjectType type)
{
    return type == ProjectType::List ? QStringLiteral("Listados (*.LST *.lst)")
                                     : QStringLiteral("Etiquetas (*.GAF *.gaf)");
}

} // namespace

DesignerWindow::DesignerWindow(const DesignRequest& request, base::Messages& messages,
                               base::FileDialogs& fileDialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_request(request), m_messages(messages),
      m_fileDialogs(fileDialogs), m_document(new designer::Document(request.projectType, this)),
      m_editor(std::make_unique<designer::Editor>(*m_document))
{
    m_document->setFieldClassifier(request.isField);
    // The told shape comes from the request's callback, or is a default FieldShape when there is
    // no callback. A name with a slot in the symbol table then has that shape adjusted from its
    // declared value and from whether it is a variable. A name without a slot, or a missing table,
    // keeps the told shape.
    m_editor->setFieldShapes([this](const QString& name, ValueType type) {
        const designer::FieldShape told =
            m_request.fieldShapes ? m_request.fieldShapes(name) : designer::FieldShape{};
        const SymbolTable* symbols = m_request.symbols;
        const int slot = symbols ? symbols->slot(name) : -1;
        if (slot < 0)
            return told;
        return designer::shapeOfDeclared(told, type, symbols->values()[slot],
                                         symbols->kind(slot) == SymbolTable::Kind::Variable);
    });
    setObjectName(QStringLiteral("DesignerWindow"));

    // The canvas between its rulers.
    auto* centre = new QWidget(this);
    m_canvas = new DesignCanvas(*m_document, *m_editor, centre);
    // setSymbols rebuilds the scene, so barcodes are redrawn with the declared samples.
    m_canvas->designScene().setSymbols(m_request.symbols);
    m_hRuler = new Ruler(Qt::Horizontal, *m_canvas, centre);
    m_vRuler = new Ruler(Qt::Vertical, *m_canvas, centre);
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* corner = new QWidget(centre);
    // A fixed square the thickness of a ruler fills the cell where the rulers meet, keeping both
    // rulers in line with the canvas.
    corner->setFixedSize(Ruler::kThickness, Ruler::kThickness);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_hRuler, 0, 1);
    grid->addWidget(m_vRuler, 1, 0);
    grid->addWidget(m_canvas, 1, 1);
    setCentralWidget(centre);

    // Menus and tool bars look actions up by name, so createActions must run before them.
    // createActions also connects to m_canvas, which is made above.
    createDocks();
    createActions();
    createMenus();
    createToolBars();

    m_positionLabel = new QLabel(this);
    m_selectionLabel = new QLabel(this);
    statusBar()->addWidget(m_selectionLabel, 1);
    statusBar()->addPermanentWidget(m_positionLabel);

    // The rulers follow the cursor in scene units. The label shows millimetres, ten units each, in
    // scene coordinates, or from the top-left of a band that contains the point. For example,
    // (300, 1250) in a band starting at (0, 1200) shows x: 30.0 and y: 5.0.
    connect(m_canvas, &DesignCanvas::cursorMoved, this, [this](const QPointF& p) {
        m_hRuler->setCursor(p.x());
        m_vRuler->setCursor(p.y());
        const designer::Surface surface(m_document->layout());
        QPointF at = p;
        for (const designer::Band& band : surface.bands())
            if (band.rect.contains(p))
                at = p - band.rect.topLeft();
        m_positionLabel->setText(QStringLiteral("x: %1 mm   y: %2 mm")
                                     .arg(at.x() / 10.0, 0, 'f', 1)
                                     .arg(at.y() / 10.0, 0, 'f', 1));
    });
    // The horizontal ruler marks the page's width; the vertical ruler marks the page's height and
    // each band's height.
    connect(m_canvas, &DesignCanvas::viewMoved, this, [this] {
        const designer::Surface surface(m_document->layout());
        const QRectF page = surface.pageRect();
        m_hRuler->setStretches({{page.left(), page.right()}});
        QList<Ruler::Stretch> vertical{{page.top(), page.bottom()}};
        for (const designer::Band& band : surface.bands())
            vertical.append({band.rect.top(), band.rect.bottom()});
        m_vRuler->setStretches(vertical);
    });
    connect(m_canvas, &DesignCanvas::editRequested, this, &DesignerWindow::editItem);
    connect(m_document, &designer::Document::changed, this, [this] {
        updateActions();
        updateStatus();
        // Emitting viewMoved on each document change makes the rulers pick up the new page and
        // band extents.
        Q_EMIT m_canvas->viewMoved();
    });
    connect(m_document, &designer::Document::selectionChanged, this, [this] {
        updateActions();
        updateStatus();
    });
    connect(m_document, &designer::Document::modifiedChanged, this, &DesignerWindow::updateTitle);
    connect(m_document, &designer::Document::pathChanged, this, &DesignerWindow::updateTitle);

    // Default viewer: opens the written file and shows it in a preview window run with exec.
    // setPreviewViewer can replace it.
    m_previewViewer = [this](const QString& file) {
        PreviewReader reader;
        QString error;
        if (!reader.open(file, &error)) {
            m_messages.error(error, QStringLiteral("Vista previa"));
            return;
        }
        PreviewWindow window(reader, m_messages, m_fileDialogs, this);
        window.exec();
    };

    // Large, as a drawing program opens, and centred on the screen it is on.
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 900);
    resize(int(available.width() * 0.9), int(available.height() * 0.9));
    move(available.center() - rect().center());
    setMinimumSize(800, 560);
    updateTitle();
    updateActions();
    updateStatus();
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::createDocks()
{
    // m_request.symbols is dereferenced here and in the property panel, so the request has to
    // carry a symbol table.
    m_dataPanel = new DataPanel(designer::catalogEntries(*m_request.symbols), this);
    auto* data = new QDockWidget(QStringLiteral("Datos"), this);
    data->setObjectName(QStringLiteral("dockDatos"));
    data->setWidget(m_dataPanel);
    data->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, data);

    m_properties = new PropertyPanel(*m_document, *m_editor, *m_request.symbols, this);
    m_properties->setFileDialogs(&m_fileDialogs);
    auto* properties = new QDockWidget(QStringLiteral("Propiedades"), this);
    properties->setObjectName(QStringLiteral("dockPropiedades"));
    properties->setWidget(m_properties);
    properties->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::RightDockWidgetArea, properties);
    // Starting widths of the data and property docks, 360 and 330 pixels.
    resizeDocks({data, properties}, {360, 330}, Qt::Horizontal);

    // A double click or Enter in the tree puts the name where the clerk works:
    // a column of the table when it is selected, else a text on the page.
    connect(m_dataPanel, &DataPanel::nameActivated, this, [this](const QString& name) {
        const Layout& layout = m_document->layout();
        const ValueType type = m_request.symbols->declaredType(name);
        // With exactly the table selected, the name is dropped one unit inside the table's right
        // edge at its vertical centre; otherwise it is dropped at the scene point under the
        // viewport's centre.
        if (m_document->selection() == QList<int>{designer::kTableItem} && layout.table.present) {
            const QRectF table = layout.table.rect;
            m_editor->dropName(name, type, QPointF(table.right() - 1, table.center().y()));
            return;
        }
        const QPointF centre = m_canvas->mapToScene(m_canvas->viewport()->rect().center());
        m_editor->dropName(name, type, centre);
    });
}

void DesignerWindow::openFile()
{
    QString message;
    // Loads the requested file, or a new layout as the request says. The view then fits the page
    // width and scrolls to the scene origin with 20 pixels of vertical margin. Only an unreadable
    // file shows a message.
    const auto opened = m_document->open(m_request.layoutFile, m_request.newLayout, &message);
    m_canvas->setZoomMode(DesignCanvas::ZoomMode::FitWidth);
    m_canvas->ensureVisible(QRectF(0, 0, 10, 10), 0, 20);
    if (opened == designer::Document::Opened::Unreadable)
        m_messages.error(
            QStringLiteral("No se puede abrir el formato:\r%1\r\rSe muestra un formato "
                           "nuevo. El archivo no se modificará a menos que lo "
                           "guarde.")
                .arg(message),
            m_request.title);
}

// Shows the window application-modal and blocks in a local event loop until hideEvent quits it.
// m_loop is set only while that loop runs.
void DesignerWindow::exec()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

bool DesignerWindow::save()
{
    const QString name = QFileInfo(m_document->path()).fileName();
    // When the document stands in for a file that failed to open, the user must first confirm
    // replacing it; a refusal returns false without saving. A successful save shows the path in
    // the status bar for five seconds.
    if (m_document->replacesUnreadableFile() &&
        !m_messages.question(QStringLiteral("El archivo %1 no se pudo abrir al comenzar.\r¿Desea "
                                            "reemplazarlo con este formato?")
                                 .arg(QDir::toNativeSeparators(m_document->path())),
                             m_request.title))
        return false;
    QString error;
    if (!m_document->save(&error)) {
        m_messages.error(QStringLiteral("No se pudo guardar %1:\r%2").arg(name, error),
                         m_request.title);
        return false;
    }
    statusBar()->showMessage(
        QStringLiteral("Guardado en %1").arg(QDir::toNativeSeparators(m_document->path())), 5000);
    return true;
}

bool DesignerWindow::saveAs()
{
    QString path = m_fileDialogs.getSaveFileName(this, QStringLiteral("Guardar el formato como"),
                                                 QFileInfo(m_document->path()).absolutePath(),
                                                 kindFilter(m_document->type()));
    // An empty path means the dialog was cancelled. The extension for the type is added when
    // missing, ignoring case, so "informe" becomes "informe.LST" for a list while "x.lst" stays as
    // it is.
    if (path.isEmpty())
        return false;
    const QString extension =
        m_document->type() == ProjectType::List ? QStringLiteral(".LST") : QStringLiteral(".GAF");
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    QString error;
    if (!m_document->saveAs(path, &error)) {
        m_messages.error(
            QStringLiteral("No se pudo guardar %1:\r%2").arg(QDir::toNativeSeparators(path), error),
            m_request.title);
        return false;
    }
    return true;
}

void DesignerWindow::setPreviewViewer(std::function<void(const QString&)> viewer)
{
    m_previewViewer = std::move(viewer);
}

void DesignerWindow::showPreview()
{
    // The temporary folder and the preview file in it are removed when this function returns, so
    // the viewer has to be done with the file before returning; the default viewer runs its window
    // modally.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        m_messages.error(
            QStringLiteral("No se pudo preparar la vista previa: %1").arg(folder.errorString()),
            QStringLiteral("Vista previa"));
        return;
    }
    const QString base = QFileInfo(m_document->path()).completeBaseName();
    // The file is named after the layout, so ETIQ.GAF gives ETIQ.PRV; a path with no base name
    // gives "Vista previa.PRV".
    const QString file =
        folder.filePath((base.isEmpty() ? QStringLiteral("Vista previa") : base) + ".PRV");
    designer::DesignPreviewResult result;
    QString error;
    if (!designer::writeDesignPreview(m_document->layout(), *m_request.symbols,
                                      m_request.resolvePath, file, kPreviewPages, &result,
                                      &error)) {
        m_messages.error(error, QStringLiteral("Vista previa"));
        return;
    }
    // Problems that did not stop the preview are shown in the status bar for ten seconds, joined
    // by semicolons.
    if (!result.problems.isEmpty())
        statusBar()->showMessage(result.problems.join(QStringLiteral("; ")), 10000);
    m_previewViewer(file);
}

// Returns true when the window may close: nothing was modified, the user chose not to save, or
// saving succeeded. Cancel, or a save that failed or was refused, returns false.
bool DesignerWindow::maybeSave()
{
    if (!m_document->isModified())
        return true;
    const QString name = QFileInfo(m_document->path()).fileName();
    switch (m_messages.questionOrCancel(
        QStringLiteral("¿Desea guardar los cambios en %1?").arg(name), m_request.title)) {
    case base::Messages::Answer::Yes:
        return save();
    case base::Messages::Answer::No:
        return true;
    case base::Messages::Answer::Cancel:
        break;
    }
    return false;
}

void DesignerWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
}

void DesignerWindow::hideEvent(QHideEvent* event)
{
    // However the window goes (closed, or hidden by its owner), exec() returns.
    QMainWindow::hideEvent(event);
    if (m_loop)
        m_loop->quit();
}

void DesignerWindow::updateTitle()
{
    const QString name = QFileInfo(m_document->path()).fileName();
    // [*] is Qt's placeholder, shown as a modified mark only while windowModified is true. The
    // title is the request's title, followed by the file name when there is one.
    setWindowTitle(name.isEmpty() ? m_request.title + QStringLiteral("[*]")
                                  : QStringLiteral("%1 - %2[*]").arg(m_request.title, name));
    setWindowModified(m_document->isModified());
}

void DesignerWindow::updateStatus()
{
    const QList<int>& selection = m_document->selection();
    const Layout& layout = m_document->layout();
    QString text;
    if (selection.isEmpty() && layout.type == ProjectType::Label) {
        text = QStringLiteral("Arrastre variables desde «Datos»: sobre la etiqueta forman textos, "
                              "sobre una imagen o un código de barras son sus datos.");
    } else if (selection.isEmpty()) {
        text = QStringLiteral("Arrastre campos y variables desde «Datos»: sobre la tabla forman "
                              "columnas, sobre la página textos.");
    } else if (selection.size() > 1) {
        text = QStringLiteral("%1 objetos seleccionados").arg(selection.size());
    } else if (selection.first() == designer::kTableItem) {
        const int column = m_document->currentColumn();
        // Columns are counted from one for display; a negative current column means the whole
        // table.
        text = column >= 0
                   ? QStringLiteral("Tabla, columna %1: %2. Para elegir toda la tabla, haga "
                                    "clic en su borde o bajo las filas de muestra.")
                         .arg(column + 1)
                         .arg(layout.table.columns[column].expression)
               : layout.table.columns.size() == 1
                   ? QStringLiteral("Tabla con 1 columna")
                   : QStringLiteral("Tabla con %1 columnas").arg(layout.table.columns.size());
    } else if (const LayoutObject* o = layout.object(selection.first())) {
        const QRectF r = o->rect.normalized();
        text = QStringLiteral("%1 en %2, %3 mm; %4 x %5 mm")
                   .arg(PropertyPanel::kindName(o->kind))
                   .arg(r.x() / 10.0, 0, 'f', 1)
                   .arg(r.y() / 10.0, 0, 'f', 1)
                   .arg(r.width() / 10.0, 0, 'f', 1)
                   .arg(r.height() / 10.0, 0, 'f', 1);
    }
    m_selectionLabel->setText(text);
}

// Selects the item and, for the table with a column index, also makes that column current, before
// the property panel opens its main text editor.
void DesignerWindow::editItem(int item, int column)
{
    m_document->setSelection({item});
    if (item == designer::kTableItem && column >= 0)
        m_document->setCurrentColumn(column);
    m_properties->editMainText();
}

} // namespace engine::ui
