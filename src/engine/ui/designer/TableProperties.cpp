// The property panel's table and column sections.
#include "engine/ui/designer/PropertyPanel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/designer/TableGeometry.h"
#include "engine/ui/designer/PropertyForm.h"

namespace engine::ui {

using designer::kTableItem;

namespace {

// The order here matches kHAligns and the index the alignment choice reads back: 0 left, 1 centre,
// 2 right.
const QStringList kHAlignNames = {QStringLiteral("Izquierda"), QStringLiteral("Centro"),
                                  QStringLiteral("Derecha")};
const int kHAligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
// The choices offered for a column's format; the empty first entry means the value is shown as it
// comes.
const QStringList kFormats = {QString(),
                              QStringLiteral("#,##0.00"),
                              QStringLiteral("$#,##0.00"),
                              QStringLiteral("#,##0"),
                              QStringLiteral("0"),
                              QStringLiteral("0.00"),
                              QStringLiteral("dd/mm/yyyy"),
                              QStringLiteral("dd-mm-yy")};

} // namespace

// Uses the column picked in the document when the change is made. When none is picked (-1) or the
// index is past the end, the edit is skipped, but changeTable is still called with the text.
void PropertyPanel::changeColumn(const std::function<void(TableColumn&)>& edit, const QString& text)
{
    const int column = m_document.currentColumn();
    m_editor.changeTable(
        [&](TableObject& t) {
            if (column >= 0 && column < t.columns.size())
                edit(t.columns[column]);
        },
        text);
}

// Adds the picked column's section first, when there is one. Then come the column list with its
// buttons, the table's position and size, and its text styles and colours. The table accessor
// reads the layout on every call, so each field's getter shows the current value rather than one
// captured at build time. Every edit goes through the editor's changeTable with a step name.
void PropertyPanel::buildTable(PropertyForm& form)
{
    auto table = [this]() -> const TableObject& { return m_document.layout().table; };
    auto edit = [this](const std::function<void(TableObject&)>& change, const QString& text) {
        m_editor.changeTable(change, text);
    };
    if (m_document.currentColumn() >= 0)
        buildColumn(form);

    form.section(QStringLiteral("Columnas"));
    auto* list = new QListWidget;
    list->setMaximumHeight(150);
    // Each row shows the header, or the expression when the header is empty; rows are in column
    // order, so a row index is a column index.
    for (const TableColumn& c : table().columns)
        list->addItem(c.header.isEmpty() ? c.expression : c.header);
    // This is set before the signal is connected, so filling the list does not write back to the
    // document; -1 leaves no row selected.
    list->setCurrentRow(m_document.currentColumn());
    connect(list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_document.setCurrentColumn(row); });
    form.widget(list);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Adds a text-only tool button to the row and returns it, so the caller can set whether it is
    // enabled.
    auto button = [&](const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(buttons);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setToolTip(tip);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    // The new column is appended and fitted inside the same table change, then made the current
    // column.
    button(QStringLiteral("Agregar"), QStringLiteral("Agregar una columna al final"), [this] {
        TableColumn column;
        column.header = QStringLiteral("Columna");
        m_editor.changeTable(
            [&](TableObject& t) {
                t.columns << column;
                m_editor.fitAddedColumn(t, int(t.columns.size()) - 1);
            },
            QStringLiteral("agregar columna"));
        m_document.setCurrentColumn(int(m_document.layout().table.columns.size()) - 1);
    });
    // Read once while building: the enabled states and the move targets below use these values,
    // not the ones at click time.
    const int current = m_document.currentColumn();
    const int count = int(table().columns.size());
    button(QStringLiteral("Quitar"), QStringLiteral("Quitar la columna elegida"), [this] {
        // Removing goes through the editor's deleteSelection rather than the captured index.
        m_editor.deleteSelection();
    })->setEnabled(current >= 0);
    // With three columns and current at 2, the right button is disabled; the left one is disabled
    // at 0, and both are disabled at -1.
    button(QStringLiteral("◀"), QStringLiteral("Mover la columna a la izquierda"), [this, current] {
        m_editor.moveColumn(current, current - 1);
    })->setEnabled(current > 0);
    button(QStringLiteral("▶"), QStringLiteral("Mover la columna a la derecha"), [this, current] {
        m_editor.moveColumn(current, current + 1);
    })->setEnabled(current >= 0 && current + 1 < count);
    row->addStretch(1);
    form.widget(buttons);
    form.note(QStringLiteral("Arrastre los bordes de las columnas para cambiar su ancho y sus "
                             "encabezados para cambiarlas de lugar."));

    form.section(QStringLiteral("Tabla"));
    // Builds the setter for X (0), Y (1), width (2) or height (3). It reads the table's current
    // rect, changes that one part and places the result as kTableItem. moveLeft and moveTop keep
    // the size; setWidth and setHeight keep the top-left corner.
    auto place = [this](int which) {
        return [this, which](double value) {
            QRectF r = m_document.layout().table.rect;
            switch (which) {
            case 0:
                r.moveLeft(value);
                break;
            case 1:
                r.moveTop(value);
                break;
            case 2:
                r.setWidth(value);
                break;
            case 3:
                r.setHeight(value);
                break;
            }
            // X and Y are named as a move, width and height as a resize.
            m_editor.place({{kTableItem, r}},
                           which < 2 ? QStringLiteral("mover") : QStringLiteral("cambiar tamaño"));
        };
    };
    form.length(
        QStringLiteral("X"), [table] { return table().rect.x(); }, place(0));
    form.length(
        QStringLiteral("Y"), [table] { return table().rect.y(); }, place(1));
    form.length(
        QStringLiteral("Ancho"), [table] { return table().rect.width(); }, place(2), 100.0);
    form.length(
        QStringLiteral("Alto"), [table] { return table().rect.height(); }, place(3), 100.0);
    form.length(
        QStringLiteral("Alto del encabezado"), [table] { return table().headerHeight; },
        [edit](double h) {
            edit([h](TableObject& t) { t.headerHeight = h; }, QStringLiteral("cambiar tabla"));
        },
        0.0);
    form.length(
        QStringLiteral("Alto de fila"), [table] { return table().rowHeight; },
        [edit](double h) {
            edit([h](TableObject& t) { t.rowHeight = h; }, QStringLiteral("cambiar tabla"));
        },
        10.0);

    // One builder serves both text styles: the pointer to member picks headerStyle or rowStyle,
    // and each field reads and writes only that member.
    auto style = [&form, table, edit](const QString& title, TextStyle TableObject::*member) {
        form.section(title);
        form.font(
            QStringLiteral("Letra"), [table, member] { return (table().*member).family; },
            [edit, member](const QString& family) {
                edit([&](TableObject& t) { (t.*member).family = family; },
                     QStringLiteral("cambiar letra"));
            });
        form.number(
            QStringLiteral("Tamaño"), [table, member] { return (table().*member).pointSize; },
            [edit, member](double size) {
                edit([&](TableObject& t) { (t.*member).pointSize = size; },
                     QStringLiteral("cambiar tamaño de letra"));
            },
            1.0, 200.0, 1, QStringLiteral(" pt"));
        form.check(
            QStringLiteral("Negrita"), [table, member] { return (table().*member).bold; },
            [edit, member](bool on) {
                edit([&](TableObject& t) { (t.*member).bold = on; },
                     QStringLiteral("cambiar negrita"));
            });
        form.color(
            QStringLiteral("Color"), [table, member] { return (table().*member).color; },
            [edit, member](const QColor& c) {
                edit([&](TableObject& t) { (t.*member).color = c; },
                     QStringLiteral("cambiar color"));
            });
    };
    // The header style is followed by its fill colour, and the rows' style by the stripe and line
    // colours.
    style(QStringLiteral("Encabezado de la tabla"), &TableObject::headerStyle);
    form.color(
        QStringLiteral("Relleno"), [table] { return table().headerFill; },
        [edit](const QColor& c) {
            edit([c](TableObject& t) { t.headerFill = c; }, QStringLiteral("cambiar relleno"));
        },
        QStringLiteral("Sin relleno"));
    style(QStringLiteral("Filas"), &TableObject::rowStyle);
    form.color(
        QStringLiteral("Franjas alternas"), [table] { return table().zebraFill; },
        [edit](const QColor& c) {
            edit([c](TableObject& t) { t.zebraFill = c; }, QStringLiteral("cambiar franjas"));
        },
        QStringLiteral("Sin franjas"));
    form.color(
        QStringLiteral("Líneas"), [table] { return table().lineColor; },
        [edit](const QColor& c) {
            edit([c](TableObject& t) { t.lineColor = c; }, QStringLiteral("cambiar líneas"));
        },
        QStringLiteral("Sin líneas"));
}

// The column index is fixed when the section is built. value() hands back a default TableColumn
// for an index out of range, so the getters stay valid if the column is gone.
void PropertyPanel::buildColumn(PropertyForm& form)
{
    const int index = m_document.currentColumn();
    auto column = [this, index]() -> TableColumn {
        return m_document.layout().table.columns.value(index);
    };
    // Shown 1-based: index 0 reads as Columna 1.
    form.section(QStringLiteral("Columna %1").arg(index + 1));
    form.text(
        QStringLiteral("Encabezado"), [column] { return column().header; },
        [this](const QString& text) {
            changeColumn([&](TableColumn& c) { c.header = text; },
                         QStringLiteral("cambiar encabezado"));
        },
        [this, column] {
            // The header opens the text editor as a template, so it may mix fixed text with
            // [names] and {expressions}; it is stored only when the dialog is accepted.
            QString header = column().header;
            if (editText(&header, true, QStringLiteral("Encabezado de la columna")))
                changeColumn([&](TableColumn& c) { c.header = header; },
                             QStringLiteral("cambiar encabezado"));
        });
    // The expression's editor button goes through editMainText, which opens the editor on the
    // picked column's expression.
    form.text(
        QStringLiteral("Expresión"), [column] { return column().expression; },
        [this](const QString& text) {
            changeColumn([&](TableColumn& c) { c.expression = text; },
                         QStringLiteral("cambiar columna"));
        },
        [this] { editMainText(); });
    // The width goes through the editor's resizeColumn with this section's index, not through
    // changeColumn.
    form.length(
        QStringLiteral("Ancho"), [column] { return column().width; },
        [this, index](double w) { m_editor.resizeColumn(index, w); },
        designer::kMinimumColumnWidth);
    form.choice(
        QStringLiteral("Alineación"), kHAlignNames,
        [column] {
            // The vertical bits are masked off; anything other than right or centre reads as left
            // (0).
            const int a = column().alignment & Qt::AlignHorizontal_Mask;
            return a == Qt::AlignRight ? 2 : a == Qt::AlignHCenter ? 1 : 0;
        },
        [this](int i) {
            // Stores only the horizontal flag, replacing the whole alignment value.
            changeColumn([i](TableColumn& c) { c.alignment = kHAligns[i]; },
                         QStringLiteral("alinear columna"));
        });
    form.check(
        QStringLiteral("Varias líneas (la fila crece)"), [column] { return column().wrap; },
        [this](bool on) {
            changeColumn([on](TableColumn& c) { c.wrap = on; }, QStringLiteral("cambiar columna"));
        });
    form.pattern(
        QStringLiteral("Formato"), kFormats, [column] { return column().format; },
        [this](const QString& format) {
            changeColumn([&](TableColumn& c) { c.format = format; },
                         QStringLiteral("cambiar formato"));
        });
    form.note(QStringLiteral("Formato de números (#,##0.00) o de fechas (dd/mm/yyyy); vacío: el "
                             "valor como viene."));
}

} // namespace engine::ui
