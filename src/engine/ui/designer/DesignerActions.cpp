// The designer's actions, menus and tool bars, and the clipboard.
#include "engine/ui/designer/DesignerWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

#include <cmath>

#include "base/Messages.h"
#include "engine/designer/Clipboard.h"
#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/ui/designer/DesignCanvas.h"
#include "engine/ui/designer/DesignScene.h"
#include "engine/ui/designer/PropertyPanel.h"

namespace engine::ui {

namespace {

// Loads the icon from the resource path :/icons/<name>.svg; for example, "designer-save" loads
// :/icons/designer-save.svg.
QIcon icon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

const QList<std::pair<double, const char*>> kGridSteps = {
    {10.0, "1 mm"}, {25.0, "2.5 mm"}, {50.0, "5 mm"}, {100.0, "10 mm"}};
// Zoom choices in percent, shared by the View menu's Zoom submenu and the tool bar's combo box;
// 100 is real size.
const QList<int> kZoomPercents = {50, 75, 100, 150, 200, 300, 400};

} // namespace

// Finds a top-level menu by its exact text, ampersand included, such as "&Ver"; returns null when
// no menu matches.
QMenu* DesignerWindow::menu(const QString& title) const
{
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

// Looks up an action by object name among the window's children. The actions made in createActions
// all have this window as parent, so the names given there (for example "guardar") are the keys
// that menus, tool bars and updateActions use. An unknown name gives null.
QAction* DesignerWindow::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void DesignerWindow::createActions()
{
    // Makes an action owned by the window, names it for action() and connects triggered to slot.
    // An empty key or a null icon name leaves the action without a shortcut or icon. addAction
    // also puts the action on the window itself, so its shortcut works even where no menu or tool
    // bar shows it.
    auto add = [this](const char* name, const QString& text, const QKeySequence& key,
                      const char* iconName, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        if (iconName)
            a->setIcon(icon(iconName));
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    add("guardar", QStringLiteral("&Guardar"), QKeySequence::Save, "designer-save",
        [this] { save(); });
    add("guardarComo", QStringLiteral("Guardar &como..."),
        QKeySequence(QStringLiteral("Ctrl+Shift+S")), nullptr, [this] { saveAs(); });
    add("vistaPrevia", QStringLiteral("&Vista previa"), QKeySequence(Qt::Key_F5),
        "designer-preview", [this] { showPreview(); });
    add("cerrar", QStringLiteral("&Cerrar el diseñador"), QKeySequence(QStringLiteral("Ctrl+W")),
        nullptr, [this] { close(); });

    // Undo and redo come from the document's undo stack, which keeps their enabled state and text
    // in step with what can be undone. They are given the same kind of object name, icon and
    // window placement as the other actions, but by hand.
    QAction* undo = m_document->undoStack().createUndoAction(this, QStringLiteral("Deshacer"));
    undo->setObjectName(QStringLiteral("deshacer"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setIcon(icon("designer-undo"));
    addAction(undo);
    QAction* redo = m_document->undoStack().createRedoAction(this, QStringLiteral("Rehacer"));
    redo->setObjectName(QStringLiteral("rehacer"));
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    redo->setIcon(icon("designer-redo"));
    addAction(redo);

    add("cortar", QStringLiteral("Cor&tar"), QKeySequence::Cut, "designer-cut", [this] { cut(); });
    add("copiar", QStringLiteral("&Copiar"), QKeySequence::Copy, "designer-copy",
        [this] { copy(); });
    add("pegar", QStringLiteral("&Pegar"), QKeySequence::Paste, "designer-paste",
        [this] { paste(); });
    add("duplicar", QStringLiteral("D&uplicar"), QKeySequence(QStringLiteral("Ctrl+D")), nullptr,
        [this] { m_editor->duplicate(); });
    add("borrar", QStringLiteral("&Borrar"), QKeySequence::Delete, "designer-delete",
        [this] { m_editor->deleteSelection(); });
    // Selects the table first and then every object in layout order. The table is included only in
    // a list layout that has one.
    add("seleccionarTodo", QStringLiteral("Seleccionar &todo"), QKeySequence::SelectAll, nullptr,
        [this] {
            QList<int> all;
            if (m_document->layout().table.present && m_document->type() == ProjectType::List)
                all << designer::kTableItem;
            for (const LayoutObject& o : m_document->layout().objects)
                all << o.id;
            m_document->setSelection(all);
        });
    add("editarTexto", QStringLiteral("&Editar el texto..."), QKeySequence(Qt::Key_F2), nullptr,
        [this] { m_properties->editMainText(); });

    // Drawing tools: the next drag on the page draws the object.
    m_tools = new QActionGroup(this);
    // Each drawing tool is a checkable action in the group m_tools, which is exclusive by default,
    // so checking one tool unchecks the others. The kind is passed to the canvas, and std::nullopt
    // means plain selection.
    auto tool = [this, add](const char* name, const QString& text, const char* iconName,
                            std::optional<ObjectKind> kind) {
        QAction* a = add(name, text, {}, iconName, [this, kind] { m_canvas->setTool(kind); });
        a->setCheckable(true);
        m_tools->addAction(a);
        return a;
    };
    // Selection is the tool checked at start.
    tool("seleccionar", QStringLiteral("&Seleccionar"), "designer-select", std::nullopt)
        ->setChecked(true);
    tool("insertarTexto", QStringLiteral("&Texto"), "designer-text", ObjectKind::Text);
    tool("insertarLinea", QStringLiteral("&Línea"), "designer-line", ObjectKind::Line);
    tool("insertarRectangulo", QStringLiteral("&Rectángulo"), "designer-rect", ObjectKind::Rect);
    tool("insertarImagen", QStringLiteral("&Imagen"), "designer-image", ObjectKind::Image);
    tool("insertarCodigo", QStringLiteral("&Código de barras"), "designer-barcode",
         ObjectKind::Barcode);
    // When the canvas reports a finished tool, the check goes back to Select, so the group keeps
    // showing the tool in use.
    connect(m_canvas, &DesignCanvas::toolFinished, this,
            [this] { action(QStringLiteral("seleccionar"))->setChecked(true); });
    // The table is added at once instead of being drawn, so it is not part of the tool group.
    add("insertarTabla", QStringLiteral("T&abla"), {}, "designer-table",
        [this] { m_editor->addTable(); });

    using designer::Alignment;
    add("alinearIzquierda", QStringLiteral("Alinear a la &izquierda"), {}, "designer-align-left",
        [this] { m_editor->align(Alignment::Left); });
    add("centrarHorizontal", QStringLiteral("Centrar &horizontalmente"), {},
        "designer-align-hcenter", [this] { m_editor->align(Alignment::HCenter); });
    add("alinearDerecha", QStringLiteral("Alinear a la &derecha"), {}, "designer-align-right",
        [this] { m_editor->align(Alignment::Right); });
    add("alinearArriba", QStringLiteral("Alinear &arriba"), {}, "designer-align-top",
        [this] { m_editor->align(Alignment::Top); });
    add("centrarVertical", QStringLiteral("Centrar &verticalmente"), {}, "designer-align-vcenter",
        [this] { m_editor->align(Alignment::VCenter); });
    add("alinearAbajo", QStringLiteral("Alinear a&bajo"), {}, "designer-align-bottom",
        [this] { m_editor->align(Alignment::Bottom); });
    add("distribuirHorizontal", QStringLiteral("Distribuir &horizontalmente"), {},
        "designer-distribute-h",
        [this] { m_editor->distribute(designer::Distribution::Horizontal); });
    add("distribuirVertical", QStringLiteral("Distribuir &verticalmente"), {},
        "designer-distribute-v",
        [this] { m_editor->distribute(designer::Distribution::Vertical); });
    add("igualarAncho", QStringLiteral("Igualar el a&ncho"), {}, nullptr,
        [this] { m_editor->sameSize(designer::SameSize::Width); });
    add("igualarAlto", QStringLiteral("Igualar el a&lto"), {}, nullptr,
        [this] { m_editor->sameSize(designer::SameSize::Height); });
    add("traerAlFrente", QStringLiteral("&Traer al frente"), QKeySequence(QStringLiteral("Ctrl+]")),
        "designer-front", [this] { m_editor->bringToFront(); });
    add("enviarAlFondo", QStringLiteral("&Enviar al fondo"), QKeySequence(QStringLiteral("Ctrl+[")),
        "designer-back", [this] { m_editor->sendToBack(); });

    add("ajustarPagina", QStringLiteral("Ajustar a la &página"), {}, "preview-fit-page",
        [this] { m_canvas->setZoomMode(DesignCanvas::ZoomMode::FitPage); });
    add("ajustarAncho", QStringLiteral("Ajustar al &ancho"), {}, "preview-fit-width",
        [this] { m_canvas->setZoomMode(DesignCanvas::ZoomMode::FitWidth); });
    add("acercar", QStringLiteral("A&cercar"), QKeySequence::ZoomIn, "preview-zoom-in",
        [this] { m_canvas->zoomStep(1); });
    add("alejar", QStringLiteral("A&lejar"), QKeySequence::ZoomOut, "preview-zoom-out",
        [this] { m_canvas->zoomStep(-1); });
    // The slot receives the checked state; it keeps the scene's current step and changes only
    // whether the grid is shown.
    QAction* grid = add("cuadricula", QStringLiteral("Mostrar la &cuadrícula"), {}, "designer-grid",
                        [this](bool on) {
                            m_canvas->designScene().setGrid(m_canvas->designScene().gridStep(), on);
                        });
    grid->setCheckable(true);
    // Checked to match the scene's default of a visible grid. setChecked emits toggled, not
    // triggered, so the slot does not run here.
    grid->setChecked(true);
    QAction* snapGrid = add("ajustarCuadricula", QStringLiteral("Ajustar a la cuadrícula"), {},
                            nullptr, [this](bool on) { m_canvas->snapSettings().toGrid = on; });
    snapGrid->setCheckable(true);
    snapGrid->setChecked(true);
    QAction* snapObjects =
        add("ajustarObjetos", QStringLiteral("Ajustar a los bordes de los objetos"), {},
            "designer-snap", [this](bool on) { m_canvas->snapSettings().toObjects = on; });
    snapObjects->setCheckable(true);
    snapObjects->setChecked(true);
}

void DesignerWindow::createMenus()
{
    auto addAll = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // An empty name adds a separator; any other name is looked up with action().
            if (!*name)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
    };
    addAll(menuBar()->addMenu(QStringLiteral("&Archivo")),
           {"guardar", "guardarComo", "", "vistaPrevia", "", "cerrar"});
    addAll(menuBar()->addMenu(QStringLiteral("&Edición")),
           {"deshacer", "rehacer", "", "cortar", "copiar", "pegar", "duplicar", "borrar", "",
            "seleccionarTodo", "", "editarTexto"});
    addAll(menuBar()->addMenu(QStringLiteral("&Insertar")),
           {"seleccionar", "", "insertarTexto", "insertarLinea", "insertarRectangulo",
            "insertarImagen", "insertarCodigo", "", "insertarTabla"});
    addAll(menuBar()->addMenu(QStringLiteral("&Objeto")),
           {"alinearIzquierda", "centrarHorizontal", "alinearDerecha", "", "alinearArriba",
            "centrarVertical", "alinearAbajo", "", "distribuirHorizontal", "distribuirVertical",
            "igualarAncho", "igualarAlto", "", "traerAlFrente", "enviarAlFondo"});
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ver"));
    addAll(view, {"ajustarPagina", "ajustarAncho", "acercar", "alejar"});
    QMenu* zoom = view->addMenu(QStringLiteral("&Zoom"));
    // Each entry sets the zoom to its percent divided by 100, so 150 gives 1.5.
    for (int percent : kZoomPercents)
        zoom->addAction(QStringLiteral("%1 %").arg(percent), this,
                        [this, percent] { m_canvas->setZoom(percent / 100.0); });
    view->addSeparator();
    addAll(view, {"cuadricula", "ajustarCuadricula", "ajustarObjetos"});
    QMenu* steps = view->addMenu(QStringLiteral("&Paso de la cuadrícula"));
    auto* stepGroup = new QActionGroup(this);
    // The step entries form an exclusive group. The entry equal to the scene's current step starts
    // checked: 50.0, shown as 5 mm, by default.
    for (const auto& [step, text] : kGridSteps) {
        QAction* a = steps->addAction(QString::fromLatin1(text));
        a->setCheckable(true);
        a->setChecked(step == m_canvas->designScene().gridStep());
        stepGroup->addAction(a);
        // Choosing a step changes both the snapping step and the drawn grid, and keeps the grid's
        // visibility as it is.
        connect(a, &QAction::triggered, this, [this, step] {
            m_canvas->snapSettings().gridStep = step;
            m_canvas->designScene().setGrid(step, m_canvas->designScene().gridVisible());
        });
    }
}

void DesignerWindow::createToolBars()
{
    auto bar = [this](const QString& title, std::initializer_list<const char*> names) {
        QToolBar* toolBar = addToolBar(title);
        // Each tool bar's title is also its object name, which QMainWindow uses when it saves and
        // restores its state. An empty name adds a separator.
        toolBar->setObjectName(title);
        toolBar->setIconSize(QSize(20, 20));
        for (const char* name : names) {
            if (!*name)
                toolBar->addSeparator();
            else
                toolBar->addAction(action(QLatin1String(name)));
        }
        return toolBar;
    };
    bar(QStringLiteral("Archivo"), {"guardar", "vistaPrevia", "", "deshacer", "rehacer", "",
                                    "cortar", "copiar", "pegar", "borrar"});
    bar(QStringLiteral("Insertar"),
        {"seleccionar", "insertarTexto", "insertarLinea", "insertarRectangulo", "insertarImagen",
         "insertarCodigo", "insertarTabla"});
    bar(QStringLiteral("Organizar"),
        {"alinearIzquierda", "centrarHorizontal", "alinearDerecha", "alinearArriba",
         "centrarVertical", "alinearAbajo", "distribuirHorizontal", "distribuirVertical", "",
         "traerAlFrente", "enviarAlFondo"});
    // Zoom-in is added after the combo box, so the box sits between zoom-out and zoom-in.
    QToolBar* view = bar(QStringLiteral("Ver"), {"ajustarPagina", "ajustarAncho", "alejar"});
    m_zoomBox = new QComboBox(view);
    m_zoomBox->setEditable(true);
    // NoInsert keeps typed text out of the list; the typed value is read on editingFinished
    // instead.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->setMinimumContentsLength(6);
    for (int percent : kZoomPercents)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent);
    m_zoomBox->setToolTip(QStringLiteral("Zoom (100 %: tamaño real)"));
    view->addWidget(m_zoomBox);
    view->addAction(action(QStringLiteral("acercar")));
    view->addSeparator();
    view->addAction(action(QStringLiteral("cuadricula")));
    view->addAction(action(QStringLiteral("ajustarObjetos")));
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { m_canvas->setZoom(m_zoomBox->itemData(index).toInt() / 100.0); });
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Typed text is read with every % sign removed, so " 120 % " gives 120 and a zoom of 1.2.
        // Text that is not a number is replaced by the current zoom, rounded to a whole percent.
        QString typed = m_zoomBox->currentText();
        typed.remove(QLatin1Char('%'));
        bool ok = false;
        const double percent = typed.trimmed().toDouble(&ok);
        if (ok)
            m_canvas->setZoom(percent / 100.0);
        else
            m_zoomBox->setEditText(QStringLiteral("%1 %").arg(std::lround(m_canvas->zoom() * 100)));
    });
    // Every zoom change, whether from menus, keys or fit modes, rewrites the box text; a zoom of
    // 0.873 shows "87 %".
    connect(m_canvas, &DesignCanvas::zoomChanged, this, [this](double zoom) {
        m_zoomBox->setEditText(QStringLiteral("%1 %").arg(std::lround(zoom * 100)));
    });
}

// Enables actions from the current selection. objects counts the selected items other than the
// table, so cut, copy, duplicate and stacking need at least one object, while delete and the align
// actions also accept the table alone. Distribute needs three items and same size needs two, the
// table counted. Insert table is enabled only for a list that has no table yet.
void DesignerWindow::updateActions()
{
    const QList<int>& selection = m_document->selection();
    const Layout& layout = m_document->layout();
    int objects = 0;
    for (int item : selection)
        if (item != designer::kTableItem)
            ++objects;
    const bool deletable = !selection.isEmpty();
    for (const char* name : {"cortar", "copiar", "duplicar"})
        action(QLatin1String(name))->setEnabled(objects > 0);
    action(QStringLiteral("borrar"))->setEnabled(deletable);
    for (const char* name : {"alinearIzquierda", "centrarHorizontal", "alinearDerecha",
                             "alinearArriba", "centrarVertical", "alinearAbajo"})
        action(QLatin1String(name))->setEnabled(!selection.isEmpty());
    for (const char* name : {"distribuirHorizontal", "distribuirVertical"})
        action(QLatin1String(name))->setEnabled(selection.size() >= 3);
    for (const char* name : {"igualarAncho", "igualarAlto"})
        action(QLatin1String(name))->setEnabled(selection.size() >= 2);
    for (const char* name : {"traerAlFrente", "enviarAlFondo"})
        action(QLatin1String(name))->setEnabled(objects > 0);
    action(QStringLiteral("insertarTabla"))
        ->setEnabled(layout.type == ProjectType::List && !layout.table.present);
}

void DesignerWindow::copy()
{
    // An empty copy leaves the clipboard untouched. Otherwise the text goes out both under the
    // designer's own type and as plain text.
    const QString text = m_editor->copySelection();
    if (text.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(designer::kClipboardMimeType), text.toUtf8());
    mime->setText(text);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    // Reset so that the next paste is offset by a single step of 50 units.
    m_pasteCount = 0;
}

void DesignerWindow::cut()
{
    copy();
    // Only objects are deleted and the table stays where it is; with only the table selected,
    // nothing is deleted.
    QList<int> objects = m_document->selection();
    objects.removeAll(designer::kTableItem);
    if (objects.isEmpty())
        return;
    // The selection is narrowed first so that deleteSelection removes objects only.
    m_document->setSelection(objects);
    m_document->beginMacro(QStringLiteral("cortar"));
    m_editor->deleteSelection();
    m_document->endMacro();
}

void DesignerWindow::paste()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QString text;
    // Data under the designer's type is preferred, then plain text. With no clipboard data the
    // text stays empty.
    if (mime && mime->hasFormat(QString::fromLatin1(designer::kClipboardMimeType)))
        text = QString::fromUtf8(mime->data(QString::fromLatin1(designer::kClipboardMimeType)));
    else if (mime)
        text = mime->text();
    // Each paste lands a little further, so that copies do not pile up unseen.
    ++m_pasteCount;
    QString error;
    // The offset is 50 units (5 mm) times the count: the first paste after a copy lands at (50,
    // 50), the second at (100, 100). Every failure shows the same message about the clipboard
    // content.
    if (!m_editor->paste(text, QPointF(50.0, 50.0) * m_pasteCount, &error))
        m_messages.error(QStringLiteral("No se puede pegar: el portapapeles no tiene objetos del "
                                        "diseñador."),
                         m_request.title);
}

} // namespace engine::ui
