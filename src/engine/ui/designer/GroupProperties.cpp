// The property panel's group levels, shown with the page while nothing is
// selected.
#include "engine/ui/designer/PropertyPanel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>

#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/ui/designer/PropertyForm.h"

namespace engine::ui {

// Builds the group part of the page section: a list of the layout's group levels, buttons to add,
// remove and reorder them, and, when one is chosen, fields for its key, band heights and three
// flags, each edit going through m_editor with a short text such as "cambiar grupo".
void PropertyPanel::buildGroups(PropertyForm& form)
{
    const QList<Group>& groups = m_document.layout().groups;
    // Pulls a remembered selection back inside the list after groups went away: with 3 groups a
    // stored 4 becomes 2, and with none it becomes -1, which disables Quitar and ▲▼ and skips the
    // per-group fields.
    if (m_currentGroup >= groups.size())
        m_currentGroup = int(groups.size()) - 1;
    form.section(QStringLiteral("Grupos"));
    form.note(QStringLiteral("Las filas con la misma clave forman un grupo, con su encabezado y su "
                             "pie (las bandas bajo la página). El listado se ordena primero por "
                             "las claves."));
    auto* list = new QListWidget;
    list->setMaximumHeight(100);
    for (int i = 0; i < groups.size(); ++i)
        list->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(groups[i].key));
    // Set before the connect below, so choosing the initial row does not itself schedule a
    // rebuild; row -1 leaves nothing selected.
    list->setCurrentRow(m_currentGroup);
    // Choosing a row only stores it and asks for a rebuild, which redraws the fields below for the
    // newly chosen group.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_currentGroup = row;
        scheduleRebuild();
    });
    form.widget(list);

    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // A copy, so every slot acts on the group chosen when the form was built even after
    // m_currentGroup moves on.
    const int current = m_currentGroup;
    // Captures by reference only the locals it uses while this method runs; the slot it connects
    // is a separate lambda with its own captures.
    auto button = [&](const QString& text, const QString& tip, bool enabled, auto slot) {
        auto* b = new QToolButton(buttons);
        b->setText(text);
        b->setToolTip(tip);
        b->setEnabled(enabled);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
    };
    button(QStringLiteral("Agregar"), QStringLiteral("Agregar un grupo dentro de los que hay"),
           true, [this] {
               QString key;
               // A cancelled dialog or a blank key adds nothing.
               if (!editText(&key, false, QStringLiteral("Clave del grupo nuevo")) ||
                   key.trimmed().isEmpty())
                   return;
               // Selects the index equal to the current count, where an appended group lands; the
               // clamp at the top of this method pulls a selection back if it falls past the end.
               m_currentGroup = int(m_document.layout().groups.size());
               m_editor.addGroup(key);
           });
    button(QStringLiteral("Quitar"), QStringLiteral("Quitar el grupo elegido con sus bandas"),
           current >= 0, [this, current] { m_editor.removeGroup(current); });
    // Index 0 is the outermost level, so moving up lowers the index; the selection follows the
    // moved group.
    button(QStringLiteral("▲"), QStringLiteral("Hacer el grupo más externo"), current > 0,
           [this, current] {
               m_currentGroup = current - 1;
               m_editor.moveGroup(current, current - 1);
           });
    button(QStringLiteral("▼"), QStringLiteral("Hacer el grupo más interno"),
           current >= 0 && current + 1 < groups.size(), [this, current] {
               m_currentGroup = current + 1;
               m_editor.moveGroup(current, current + 1);
           });
    row->addStretch(1);
    form.widget(buttons);
    // With no group chosen, only the list and the buttons are shown.
    if (current < 0)
        return;

    // Reads the group from the document on every call, so fields show current values; an index out
    // of range yields a default Group.
    auto group = [this, current]() -> Group { return m_document.layout().groups.value(current); };
    // Applies the change only if the level still exists when the editor runs it; the objects list
    // is left untouched.
    auto edit = [this, current](const std::function<void(Group&)>& change, const QString& text) {
        m_editor.changeGroups(
            [&](QList<Group>& levels, QList<LayoutObject>&) {
                if (current < levels.size())
                    change(levels[current]);
            },
            text);
    };
    form.section(QStringLiteral("Grupo %1").arg(current + 1));
    form.text(
        QStringLiteral("Clave"), [group] { return group().key; },
        [edit](const QString& key) {
            // A group needs a key; an emptied field keeps the one it had.
            if (!key.trimmed().isEmpty())
                edit([&](Group& g) { g.key = key; }, QStringLiteral("cambiar clave"));
        },
        [this, group, edit] {
            // The dialog starts from the present key; a cancel or a blank result leaves it
            // unchanged.
            QString key = group().key;
            if (editText(&key, false, QStringLiteral("Clave del grupo")) &&
                !key.trimmed().isEmpty())
                edit([&](Group& g) { g.key = key; }, QStringLiteral("cambiar clave"));
        });
    form.length(
        QStringLiteral("Alto del encabezado"), [group] { return group().headerHeight; },
        [edit](double h) {
            edit([h](Group& g) { g.headerHeight = h; }, QStringLiteral("cambiar grupo"));
        },
        0.0);
    form.length(
        QStringLiteral("Alto del pie"), [group] { return group().footerHeight; },
        [edit](double h) {
            edit([h](Group& g) { g.footerHeight = h; }, QStringLiteral("cambiar grupo"));
        },
        0.0);
    // Binds a check box to one bool field through a member pointer, so the three flags share the
    // same getter and setter code.
    auto flag = [&form, group, edit](const QString& label, bool Group::*member) {
        form.check(
            label, [group, member] { return group().*member; },
            [edit, member](bool on) {
                edit([&](Group& g) { g.*member = on; }, QStringLiteral("cambiar grupo"));
            });
    };
    flag(QStringLiteral("Cada grupo en una página nueva"), &Group::newPage);
    flag(QStringLiteral("Repetir el encabezado al seguir en otra página"), &Group::repeatHeader);
    flag(QStringLiteral("Encabezado junto a la primera fila"), &Group::keepWithFirstRow);
}

} // namespace engine::ui
