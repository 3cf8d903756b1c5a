/*
 * Shows, in a scroll area, a PropertyForm that matches the selection: the page section when
 * nothing is selected, the table section when only the table item is selected, and the object
 * sections otherwise. shape() keys what the form lists: selection, current column, current group,
 * table columns and group keys. A document change that alters the key rebuilds the form on the
 * event loop; any other change only refreshes the values shown. Every getter reads first(), the
 * first selected object. Edits go to the editor: object properties through changeObjects, position
 * and size through place, and the page through changePage.
 */
#include "engine/ui/designer/PropertyPanel.h"

#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/ui/designer/PropertyForm.h"
#include "engine/ui/designer/TemplateEditor.h"

namespace engine::ui {

using designer::kTableItem;

namespace {

const QStringList kHAlignNames = {QStringLiteral("Izquierda"), QStringLiteral("Centro"),
                                  QStringLiteral("Derecha")};
// This array runs in the same order as kHAlignNames, so a combo index is an index into it; the
// same holds for kVAligns.
const int kHAligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
const QStringList kVAlignNames = {QStringLiteral("Arriba"), QStringLiteral("Centro"),
                                  QStringLiteral("Abajo")};
const int kVAligns[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};

// A value not in the array maps to 0. For example, an alignment with no horizontal flag shows as
// "Izquierda".
int indexOf(const int (&values)[3], int value)
{
    for (int i = 0; i < 3; ++i)
        if (values[i] == value)
            return i;
    return 0;
}

} // namespace

PropertyPanel::PropertyPanel(designer::Document& document, designer::Editor& editor,
                             const SymbolTable& symbols, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_editor(editor), m_symbols(symbols)
{
    // A resizable widget makes the form follow the panel's width, and with no horizontal scroll
    // bar the narrow combos fit instead.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumWidth(280);
    // The form is built again when what it lists changes; a change of values
    // only refreshes it, so that the field being edited keeps the focus. The
    // building waits for the event loop: the change may come from a control
    // of the form itself, which must not be deleted while it signals.
    connect(&m_document, &designer::Document::selectionChanged, this,
            &PropertyPanel::scheduleRebuild);
    connect(&m_document, &designer::Document::changed, this, [this] {
        if (shape() != m_shape)
            scheduleRebuild();
        else if (m_form)
            m_form->refresh();
    });
    // The first form is built at once, since the panel must not start empty.
    rebuild();
}

QString PropertyPanel::kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("Texto");
    case ObjectKind::Line:
        return QStringLiteral("Línea");
    case ObjectKind::Rect:
        return QStringLiteral("Rectángulo");
    case ObjectKind::Image:
        return QStringLiteral("Imagen");
    case ObjectKind::Barcode:
        return QStringLiteral("Código de barras");
    }
    // A kind outside the listed cases gets an empty name.
    return {};
}

void PropertyPanel::setPageSection(std::function<void(PropertyForm&)> build)
{
    m_pageSection = std::move(build);
    scheduleRebuild();
}

const LayoutObject& PropertyPanel::first() const
{
    // When no selected item has an object, this static empty object is returned, so getters always
    // have something to read. Being static, it outlives any caller.
    static const LayoutObject none;
    // Selected items for which layout().object returns null are skipped.
    for (int item : m_document.selection())
        if (const LayoutObject* o = m_document.layout().object(item))
            return *o;
    return none;
}

void PropertyPanel::change(const std::function<void(LayoutObject&)>& edit, const QString& text)
{
    m_editor.changeObjects(edit, text);
}

// Builds a string key of the form's structure. For example, selection {3, 5}, column -1, group 0,
// one column "Nombre" with "[Nombre]" and no groups give "3\n5\n-1\n0\nNombre|[Nombre]". Any
// difference from m_shape means a rebuild.
QString PropertyPanel::shape() const
{
    const Layout& layout = m_document.layout();
    QStringList parts;
    for (int item : m_document.selection())
        parts << QString::number(item);
    parts << QString::number(m_document.currentColumn()) << QString::number(m_currentGroup);
    for (const TableColumn& c : layout.table.columns)
        parts << c.header + u'|' + c.expression;
    for (const Group& g : layout.groups)
        parts << g.key;
    return parts.join(u'\n');
}

void PropertyPanel::scheduleRebuild()
{
    // Several requests before the event loop runs collapse into a single rebuild.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Queued so the rebuild runs after the current signal has returned.
    QMetaObject::invokeMethod(this, &PropertyPanel::rebuild, Qt::QueuedConnection);
}

void PropertyPanel::rebuild()
{
    // The flag is cleared first, so a request made while building schedules another rebuild.
    m_rebuildPending = false;
    // The key is stored here so that later changes compare against what this form actually shows.
    m_shape = shape();
    // The form is made without a parent; setWidget takes it over.
    m_form = new PropertyForm;
    const QList<int>& selection = m_document.selection();
    if (selection.isEmpty())
        buildPage(*m_form);
    else if (selection == QList<int>{kTableItem})
        buildTable(*m_form);
    else
        buildObjects(*m_form);
    m_form->stretch();
    setWidget(m_form); // deletes the previous form
}

void PropertyPanel::buildObjects(PropertyForm& form)
{
    const QList<int>& selection = m_document.selection();
    const Layout& layout = m_document.layout();
    // kind ends up holding the last kind seen. same turns false when kinds differ or when any item
    // has no object.
    std::optional<ObjectKind> kind;
    bool same = true;
    for (int item : selection) {
        const LayoutObject* o = layout.object(item);
        if (!o) {
            same = false;
            continue;
        }
        if (kind && *kind != o->kind)
            same = false;
        kind = o->kind;
    }
    form.section(selection.size() == 1 ? kindName(first().kind)
                                       : QStringLiteral("%1 objetos").arg(selection.size()));
    // Position and size as the file keeps them (report-end objects from the end
    // of the table): one value for all; each item keeps its other coordinates.
    auto layoutRect = [this](int item) {
        const Layout& l = m_document.layout();
        const LayoutObject* o = l.object(item);
        // Items without an object are measured by the table's rect.
        return o ? o->rect : l.table.rect;
    };
    auto coordinate = [this, layoutRect](int which) {
        return [this, layoutRect, which] {
            // The value shown is the first selected item's, normalized. For example, x 100 with
            // width -40 shows as X 60 and Ancho 40.
            const QRectF r = layoutRect(m_document.selection().value(0)).normalized();
            const double values[] = {r.x(), r.y(), r.width(), r.height()};
            return values[which];
        };
    };
    auto setCoordinate = [this, layoutRect](int which) {
        return [this, layoutRect, which](double value) {
            const designer::Surface surface(m_document.layout());
            QList<designer::Editor::Placement> placements;
            for (int item : m_document.selection()) {
                QRectF r = layoutRect(item);
                // shift is how far the surface shows the item from its stored rect. The edited
                // stored rect is moved by it, so the placement is in the surface's coordinates.
                const QPointF shift = surface.sceneRect(item).topLeft() - r.topLeft();
                const QRectF n = r.normalized();
                switch (which) {
                case 0:
                    // Moves the normalized left edge to the value. For example, x 100 with width
                    // -40 has left 60; typing 80 moves it by 20 to x 120, whose left is 80.
                    r.translate(value - n.left(), 0);
                    break;
                case 1:
                    r.translate(0, value - n.top());
                    break;
                case 2:
                    // A flipped rect keeps its sign. For example, width -40 with a new value of 50
                    // becomes -50.
                    r.setWidth(r.width() < 0 ? -value : value);
                    break;
                case 3:
                    r.setHeight(r.height() < 0 ? -value : value);
                    break;
                }
                placements.append({item, r.translated(shift)});
            }
            // All selected items are placed in one call. X and Y are labelled as a move; Ancho and
            // Alto as a resize.
            m_editor.place(placements,
                           which < 2 ? QStringLiteral("mover") : QStringLiteral("cambiar tamaño"));
        };
    };
    form.length(QStringLiteral("X"), coordinate(0), setCoordinate(0));
    form.length(QStringLiteral("Y"), coordinate(1), setCoordinate(1));
    form.length(QStringLiteral("Ancho"), coordinate(2), setCoordinate(2), 0.0);
    form.length(QStringLiteral("Alto"), coordinate(3), setCoordinate(3), 0.0);
    // The area choice is offered only in list projects, and only when some selected item has an
    // object.
    if (m_document.type() == ProjectType::List && kind) {
        // The page's header and footer, the report end and every group band.
        QList<designer::Place> places{{Area::Header, 0}, {Area::Footer, 0}, {Area::ReportEnd, 0}};
        QStringList names{QStringLiteral("Encabezado (cada página)"),
                          QStringLiteral("Pie (cada página)"), QStringLiteral("Fin del informe")};
        // Group levels start at 1 and each adds a header and a footer. For example, two groups
        // give seven entries.
        for (int level = 1; level <= m_document.layout().groups.size(); ++level) {
            places << designer::Place{Area::GroupHeader, level}
                   << designer::Place{Area::GroupFooter, level};
            names << QStringLiteral("Encabezado del grupo %1").arg(level)
                  << QStringLiteral("Pie del grupo %1").arg(level);
        }
        form.choice(
            QStringLiteral("Área"), names,
            [this, places] { return int(places.indexOf(designer::Editor::placeOf(first()))); },
            [this, places](int index) {
                const designer::Place place = places.value(index);
                change(
                    [place](LayoutObject& o) {
                        o.area = place.area;
                        o.group = place.group;
                    },
                    QStringLiteral("cambiar área"));
            });
    }
    // Kind-specific sections appear only when every selected item has an object of the same kind.
    if (kind && same)
        buildKind(form, *kind);
}

void PropertyPanel::buildTextStyle(PropertyForm& form)
{
    form.font(
        QStringLiteral("Letra"), [this] { return first().style.family; },
        [this](const QString& family) {
            change([family](LayoutObject& o) { o.style.family = family; },
                   QStringLiteral("cambiar letra"));
        });
    form.number(
        QStringLiteral("Tamaño"), [this] { return first().style.pointSize; },
        [this](double size) {
            change([size](LayoutObject& o) { o.style.pointSize = size; },
                   QStringLiteral("cambiar tamaño de letra"));
        },
        1.0, 200.0, 1, QStringLiteral(" pt"));
    // A pointer to a TextStyle member lets one lambda build each flag. The edit's text is "cambiar
    // " plus the lowercased label, such as "cambiar negrita".
    auto flag = [this, &form](const QString& label, bool TextStyle::*member) {
        form.check(
            label, [this, member] { return first().style.*member; },
            [this, member, label](bool on) {
                change([member, on](LayoutObject& o) { o.style.*member = on; },
                       QStringLiteral("cambiar ") + label.toLower());
            });
    };
    flag(QStringLiteral("Negrita"), &TextStyle::bold);
    flag(QStringLiteral("Cursiva"), &TextStyle::italic);
    flag(QStringLiteral("Subrayado"), &TextStyle::underline);
    form.color(
        QStringLiteral("Color"), [this] { return first().style.color; },
        [this](const QColor& c) {
            change([c](LayoutObject& o) { o.style.color = c; }, QStringLiteral("cambiar color"));
        });
}

void PropertyPanel::buildKind(PropertyForm& form, ObjectKind kind)
{
    auto penColor = [this, &form](const QString& label, const QString& none) {
        form.color(
            label, [this] { return first().pen; },
            [this](const QColor& c) {
                change([c](LayoutObject& o) { o.pen = c; }, QStringLiteral("cambiar color"));
            },
            none);
    };
    auto penWidth = [this, &form] {
        // Widths are stored in tenths of a millimetre and shown in millimetres with two decimals,
        // from 0 to 10 mm. For example, 5 shows as 0.50 mm.
        form.number(
            QStringLiteral("Grosor"), [this] { return first().penWidth / 10.0; },
            [this](double mm) {
                change([mm](LayoutObject& o) { o.penWidth = mm * 10.0; },
                       QStringLiteral("cambiar grosor"));
            },
            0.0, 10.0, 2, QStringLiteral(" mm"));
    };
    auto source = [this, &form](const QString& label) {
        form.text(
            label, [this] { return first().text; },
            [this](const QString& text) {
                change([text](LayoutObject& o) { o.text = text; }, QStringLiteral("cambiar texto"));
            },
            [this] { editMainText(); });
    };
    switch (kind) {
    case ObjectKind::Text:
        form.section(QStringLiteral("Texto"));
        source(QStringLiteral("Contenido"));
        form.note(QStringLiteral("[Nombre] pone un campo o variable; {expresión} un cálculo, "
                                 "como {Page()}."));
        buildTextStyle(form);
        form.choice(
            QStringLiteral("Horizontal"), kHAlignNames,
            [this] {
                // Only the horizontal bits are looked up; the vertical choice below does the same
                // with its own mask.
                return indexOf(kHAligns, first().style.alignment & Qt::AlignHorizontal_Mask);
            },
            [this](int i) {
                change(
                    [i](LayoutObject& o) {
                        // The new horizontal flag replaces the old one, while the object's
                        // vertical bits are kept.
                        o.style.alignment =
                            kHAligns[i] | (o.style.alignment & Qt::AlignVertical_Mask);
                    },
                    QStringLiteral("alinear texto"));
            });
        form.choice(
            QStringLiteral("Vertical"), kVAlignNames,
            [this] { return indexOf(kVAligns, first().style.alignment & Qt::AlignVertical_Mask); },
            [this](int i) {
                change(
                    [i](LayoutObject& o) {
                        o.style.alignment =
                            kVAligns[i] | (o.style.alignment & Qt::AlignHorizontal_Mask);
                    },
                    QStringLiteral("alinear texto"));
            });
        form.check(
            QStringLiteral("Varias líneas (ajustar al ancho)"),
            [this] { return first().style.wordWrap; },
            [this](bool on) {
                change([on](LayoutObject& o) { o.style.wordWrap = on; },
                       QStringLiteral("cambiar ajuste de líneas"));
            });
        break;
    case ObjectKind::Line:
        form.section(QStringLiteral("Línea"));
        // Lines get no "none" entry, so their colour can be changed but not removed.
        penColor(QStringLiteral("Color"), QString());
        penWidth();
        break;
    case ObjectKind::Rect:
        form.section(QStringLiteral("Rectángulo"));
        penColor(QStringLiteral("Borde"), QStringLiteral("Sin borde"));
        penWidth();
        form.color(
            QStringLiteral("Relleno"), [this] { return first().fill; },
            [this](const QColor& c) {
                change([c](LayoutObject& o) { o.fill = c; }, QStringLiteral("cambiar relleno"));
            },
            QStringLiteral("Sin relleno"));
        break;
    case ObjectKind::Image:
        buildImage(form);
        penColor(QStringLiteral("Marco"), QStringLiteral("Sin marco"));
        break;
    case ObjectKind::Barcode:
        buildBarcode(form);
        // Barcodes get the text style controls after their own section.
        buildTextStyle(form);
        break;
    }
}

// Works only with a single selected item. For the table item it edits the current column's
// expression; for other objects it edits their text.
void PropertyPanel::editMainText()
{
    const QList<int>& selection = m_document.selection();
    if (selection.size() != 1)
        return;
    if (selection.first() == kTableItem) {
        const int column = m_document.currentColumn();
        // A negative current column means no column is chosen, so there is nothing to edit.
        if (column < 0)
            return;
        QString expression = m_document.layout().table.columns[column].expression;
        if (editText(&expression, false, QStringLiteral("Expresión de la columna")))
            changeColumn([&](TableColumn& c) { c.expression = expression; },
                         QStringLiteral("cambiar columna"));
        return;
    }
    const LayoutObject& o = first();
    // Lines and rectangles have no text to edit.
    if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Rect)
        return;
    QString text = o.text;
    // Only Text objects are edited as templates; images and barcodes pass false for isTemplate.
    const bool isTemplate = o.kind == ObjectKind::Text;
    // The edit captures text by reference, which works because change runs it during this call.
    if (editText(&text, isTemplate, isTemplate ? QStringLiteral("Texto") : kindName(o.kind)))
        change([&](LayoutObject& x) { x.text = text; }, QStringLiteral("cambiar texto"));
}

bool PropertyPanel::editText(QString* text, bool isTemplate, const QString& title)
{
    // The editor is a modal dialog parented to the window. When it is not accepted, *text is left
    // as it was and false is returned.
    TemplateEditor editor(m_symbols, isTemplate, window());
    editor.setWindowTitle(title);
    editor.setText(*text);
    if (editor.exec() != QDialog::Accepted)
        return false;
    *text = editor.text();
    return true;
}

} // namespace engine::ui
