/*
 * Keeps one layout open in the designer, along with its undo history, selection, current table
 * column and file state. open() resets everything and then loads the file, or falls back to the
 * given new layout. save() writes the layout to an INI document and reads it back before anything
 * goes to disk. Every undo-stack index change runs afterChange(), which drops selected items that
 * no longer exist. The signals tell the views what changed.
 */
#include "engine/designer/Document.h"

#include <QFileInfo>

#include "base/IniDocument.h"
#include "engine/designer/Surface.h"

namespace engine::designer {

namespace {

// Gives the Spanish word for a project kind, used in the wrong-kind message; any kind other than
// List is named "etiquetas".
QString kindName(ProjectType type)
{
    return type == ProjectType::List ? QStringLiteral("listado") : QStringLiteral("etiquetas");
}

} // namespace

Document::Document(ProjectType type, QObject* parent) : QObject(parent), m_type(type)
{
    m_layout.type = type;
    // Pushes, undos and redos all move the stack index, so each of them leads to afterChange()
    // pruning the selection.
    connect(&m_stack, &QUndoStack::indexChanged, this, &Document::afterChange);
    connect(&m_stack, &QUndoStack::cleanChanged, this,
            [this] { Q_EMIT modifiedChanged(isModified()); });
}

Document::~Document()
{
    // The stack clears itself as it goes, and says so: nobody listens any more.
    m_stack.disconnect(this);
}

Document::Opened Document::open(const QString& path, const Layout& newLayout, QString* message)
{
    // Resets the history, selection, column and unreadable flag first, so nothing from the
    // previously open file carries over.
    m_stack.clear();
    m_path = path;
    m_selection.clear();
    m_currentColumn = -1;
    m_unreadable = false;
    Opened opened = Opened::New;
    Layout loaded;
    // Only an existing path is read; a missing one stays Opened::New and leaves `message`
    // untouched.
    if (QFileInfo::exists(path)) {
        base::IniDocument file;
        QString error;
        // A file that fails to load or parse, or whose Type names the other project kind, becomes
        // Unreadable and is left on disk unchanged.
        if (!file.load(path, &error) ||
            !layoutfile::read(file, QFileInfo(path).fileName(), &loaded, &error)) {
            opened = Opened::Unreadable;
        } else if (loaded.type != m_type) {
            const int line = file.lineOf(QStringLiteral("Layout"), QStringLiteral("Type"));
            error = QStringLiteral("%1, línea %2: es un formato de %3, no de %4.")
                        .arg(QFileInfo(path).fileName())
                        .arg(line)
                        .arg(kindName(loaded.type), kindName(m_type));
            opened = Opened::Unreadable;
        } else {
            opened = Opened::Existing;
        }
        // When the file opened fine, `error` was never filled, so `message` is set to an empty
        // text.
        if (message)
            *message = error;
    }
    if (opened == Opened::Existing) {
        m_layout = loaded;
    } else {
        // New and Unreadable both start from `newLayout`, with this document's type forced and an
        // unnamed layout named after the file, e.g. "ventas" for "ventas.ini".
        m_layout = newLayout;
        m_layout.type = m_type;
        if (m_layout.name.isEmpty())
            m_layout.name = QFileInfo(path).completeBaseName();
    }
    m_unreadable = opened == Opened::Unreadable;
    // Makes isModified() stay true for a layout that has no good file yet, until the first
    // successful save.
    m_neverSaved = opened != Opened::Existing;
    // Marks the fresh, empty history as the saved state.
    m_stack.setClean();
    Q_EMIT pathChanged(m_path);
    Q_EMIT changed();
    Q_EMIT selectionChanged();
    Q_EMIT modifiedChanged(isModified());
    return opened;
}

bool Document::save(QString* error)
{
    // What is written must open again: a layout the reader would refuse (a
    // group without a key, say) is not saved, and the clerk is told why.
    base::IniDocument file;
    file.setEncoding(base::IniDocument::Encoding::Utf8);
    layoutfile::write(m_layout, file, m_isField);
    Layout readBack;
    QString problem;
    // The read-back uses the same reader as open(), so a layout that could not be reopened never
    // reaches the disk.
    if (!layoutfile::read(file, QFileInfo(m_path).fileName(), &readBack, &problem)) {
        if (error)
            *error = problem;
        return false;
    }
    if (!file.save(m_path, error))
        return false;
    m_neverSaved = false;
    m_unreadable = false;
    // setClean() emits cleanChanged only when the stack was dirty. If it was already clean, the
    // flags just cleared can still change isModified(), so modifiedChanged is sent here instead.
    const bool wasClean = m_stack.isClean();
    m_stack.setClean();
    if (wasClean)
        Q_EMIT modifiedChanged(isModified());
    return true;
}

bool Document::saveAs(const QString& path, QString* error)
{
    // Saves the old path and flag so that a failed save leaves the document pointing at its
    // previous file, unchanged.
    const QString previous = m_path;
    const bool previousUnreadable = m_unreadable;
    m_path = path;
    m_unreadable = false;
    if (!save(error)) {
        m_path = previous;
        m_unreadable = previousUnreadable;
        return false;
    }
    Q_EMIT pathChanged(m_path);
    return true;
}

bool Document::exists(int item) const
{
    // The table counts as an item only in a list project whose table is present; any other id must
    // be an object in the layout.
    if (item == kTableItem)
        return m_layout.type == ProjectType::List && m_layout.table.present;
    return m_layout.object(item) != nullptr;
}

void Document::setSelection(const QList<int>& items)
{
    // Drops unknown ids and duplicates but keeps the order, so the first item stays the lead; e.g.
    // {7, 7, 99} with no object 99 becomes {7}.
    QList<int> selection;
    for (int item : items)
        if (exists(item) && !selection.contains(item))
            selection << item;
    if (!selection.contains(kTableItem))
        m_currentColumn = -1;
    if (selection == m_selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

void Document::setCurrentColumn(int column)
{
    // An index past the last column means no column.
    if (column >= m_layout.table.columns.size())
        column = -1;
    if (column == m_currentColumn)
        return;
    m_currentColumn = column;
    // Picking a column makes the table the only selected item, so the panels show the table.
    if (column >= 0 && !m_selection.contains(kTableItem))
        m_selection = {kTableItem};
    Q_EMIT selectionChanged();
}

void Document::afterChange()
{
    // Removes items the edit took away (e.g. an undone add). Emits changed() before
    // selectionChanged() so listeners see the new layout first.
    QList<int> kept;
    for (int item : m_selection)
        if (exists(item))
            kept << item;
    const bool columnGone = m_currentColumn >= m_layout.table.columns.size();
    if (columnGone)
        m_currentColumn = -1;
    Q_EMIT changed();
    if (kept != m_selection || columnGone) {
        m_selection = kept;
        Q_EMIT selectionChanged();
    }
}

} // namespace engine::designer
