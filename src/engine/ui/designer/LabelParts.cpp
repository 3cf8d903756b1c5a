/*
 * Adds the label-project parts to a designer window: a page section in the property panel that
 * describes the sheet's stock, opens LabelStockDialog and sets the first label, and a stacked
 * central widget that an F6 action switches between the canvas and a view of the whole sheet.
 * Every change is pushed onto the document as ChangeLabelGrid, and both the description and the
 * sheet view redraw on the document's changed signal. addLabelParts looks up menus, tool bars,
 * actions and the central widget by name, so it expects the window to have built them already.
 */
#include "engine/ui/designer/LabelParts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/LayoutCommands.h"
#include "engine/designer/Document.h"
#include "engine/designer/LabelSheet.h"
#include "engine/ui/designer/DesignerWindow.h"
#include "engine/ui/designer/LabelStockDialog.h"
#include "engine/ui/designer/PropertyForm.h"
#include "engine/ui/designer/PropertyPanel.h"
#include "engine/ui/designer/SheetDrawing.h"

namespace engine::ui {

namespace {

// "Hoja A4 con 10 credenciales ...", or the numbers of a custom sheet.
QString stockDescription(const Layout& layout)
{
    const LabelGrid& g = layout.labels;
    // A page and grid that match a known stock show that stock's name; otherwise the sizes and
    // counts are spelled out.
    if (const LabelStock* stock = designer::matchingStock(layout.pageSize, g))
        return stock->name;
    return QStringLiteral("Personalizada: hoja de %1 × %2 mm con %3 etiquetas de %4 × %5 mm "
                          "(%6 × %7)")
        .arg(millimetres(layout.pageSize.width()), millimetres(layout.pageSize.height()))
        .arg(g.perPage())
        .arg(millimetres(g.labelWidth), millimetres(g.labelHeight))
        .arg(g.columns)
        .arg(g.rows);
}

// The first label the print uses, kept on the sheet.
void setFirstLabel(designer::Document& document, int first)
{
    const Layout& layout = document.layout();
    // Keeps the first label between 1 and the labels per sheet: with 10 per sheet, 15 becomes 10;
    // qMax keeps the range valid when the grid holds no labels.
    first = qBound(1, first, qMax(1, layout.labels.perPage()));
    // An unchanged value pushes nothing, so no empty undo step is made.
    if (first == layout.labels.startAt)
        return;
    LabelGrid grid = layout.labels;
    grid.startAt = first;
    document.push<ChangeLabelGrid>(layout.pageSize, grid);
}

void addStockSection(DesignerWindow& window, base::Messages& messages)
{
    designer::Document& document = window.document();
    // The callback runs each time the page section is built; it keeps window, document and
    // messages by reference, so they must outlive the panel.
    window.propertyPanel().setPageSection([&window, &document, &messages](PropertyForm& form) {
        form.section(QStringLiteral("Hoja de etiquetas"));
        auto* stock = new QLabel;
        stock->setObjectName(QStringLiteral("stockDescription"));
        stock->setWordWrap(true);
        stock->setText(stockDescription(document.layout()));
        form.widget(stock);
        // The label is the connection's context, so the connection ends when a rebuild destroys
        // the label.
        QObject::connect(&document, &designer::Document::changed, stock, [stock, &document] {
            stock->setText(stockDescription(document.layout()));
        });
        auto* choose = new QPushButton(QStringLiteral("Papel y etiquetas..."));
        choose->setObjectName(QStringLiteral("chooseStock"));
        form.widget(choose);
        QObject::connect(choose, &QPushButton::clicked, &window, [&window, &document, &messages] {
            const Layout& layout = document.layout();
            LabelStockDialog dialog(layout.pageSize, layout.labels, messages, &window);
            if (dialog.exec() != QDialog::Accepted)
                return;
            // Pushes only when the dialog's page or grid differ from the layout's, avoiding an
            // undo step that changes nothing.
            if (dialog.pageSize() != layout.pageSize || !(dialog.grid() == layout.labels))
                document.push<ChangeLabelGrid>(dialog.pageSize(), dialog.grid());
        });
        form.number(
            QStringLiteral("Primera etiqueta"),
            [&document] { return double(document.layout().labels.startAt); },
            [&document, &form](double first) {
                setFirstLabel(document, int(first));
                // Re-reads the value so a clamped number shows: 25 on a sheet of 10 reads back as
                // 10.
                form.refresh(); // a number past the sheet shows the last label
            },
            1, 10000, 0);
        form.note(QStringLiteral("La primera etiqueta de la hoja que se imprime, para usar una "
                                 "hoja empezada. También se elige con un clic en la vista de la "
                                 "hoja (F6)."));
    });
}

// The sheet with the label in every place that will be printed.
class SheetView final : public QWidget
{
public:
    SheetView(DesignerWindow& window, QWidget* parent)
        : QWidget(parent), m_window(window), m_drawing(new SheetDrawing(this))
    {
        setObjectName(QStringLiteral("sheetView"));
        auto* hint = new QLabel(QStringLiteral("Haga clic en la etiqueta por la que empieza la "
                                               "impresión; las anteriores de la primera hoja "
                                               "quedan sin imprimir (hojas ya empezadas)."),
                                this);
        hint->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(hint);
        layout->addWidget(m_drawing, 1);
        connect(m_drawing, &SheetDrawing::labelClicked, this,
                [this](int index) { setFirstLabel(m_window.document(), index + 1); });
        connect(&m_window.document(), &designer::Document::changed, this, [this] {
            // A hidden view skips the work; showEvent refreshes it when it appears.
            if (isVisible())
                refresh();
        });
    }

    SheetDrawing& drawing() { return *m_drawing; }

    void refresh()
    {
        const Layout& layout = m_window.document().layout();
        const DesignRequest& request = m_window.request();
        m_drawing->setSheet(layout.pageSize, layout.labels);
        // Each place gets the label drawn with sample data from the request's symbols and picture
        // paths.
        m_drawing->setLabelItems(
            designer::sampleLabel(layout, *request.symbols, request.resolvePath));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        refresh();
        QWidget::showEvent(event);
    }

private:
    DesignerWindow& m_window;
    SheetDrawing* m_drawing;
};

void addSheetView(DesignerWindow& window)
{
    // Page 0 is the window's previous central widget, page 1 the sheet view; the toggle switches
    // between them by index.
    auto* stack = new QStackedWidget(&window);
    stack->setObjectName(QStringLiteral("labelOrSheet"));
    stack->addWidget(window.takeCentralWidget());
    stack->addWidget(new SheetView(window, stack));
    window.setCentralWidget(stack);

    auto* toggle = new QAction(QStringLiteral("&Hoja de etiquetas"), &window);
    toggle->setObjectName(QStringLiteral("verHoja"));
    toggle->setCheckable(true);
    toggle->setShortcut(QKeySequence(Qt::Key_F6));
    toggle->setIcon(QIcon(QStringLiteral(":/icons/designer-sheet.svg")));
    toggle->setToolTip(QStringLiteral("Ver la hoja de etiquetas con los datos de ejemplo (F6)"));
    window.addAction(toggle);
    QObject::connect(toggle, &QAction::toggled, stack,
                     [stack](bool sheet) { stack->setCurrentIndex(sheet ? 1 : 0); });
    if (QMenu* view = window.menu(QStringLiteral("&Ver"))) {
        // Puts the toggle first in the menu (value(0) is null on an empty menu, which appends it)
        // and a separator right after it.
        view->insertAction(view->actions().value(0), toggle);
        view->insertSeparator(view->actions().value(1));
    }
    // The tool bar is looked up by its object name; without it the toggle is only in the menu and
    // the F6 shortcut.
    if (auto* bar = window.findChild<QToolBar*>(QStringLiteral("Ver")))
        bar->insertAction(bar->actions().value(0), toggle);
}

} // namespace

void addLabelParts(DesignerWindow& window, base::Messages& messages)
{
    // Labels have no table: everything on them is an object.
    if (QAction* table = window.action(QStringLiteral("insertarTabla")))
        table->setVisible(false);
    addStockSection(window, messages);
    addSheetView(window);
}

} // namespace engine::ui
