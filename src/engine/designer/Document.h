#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include "engine/Layout.h"
#include "engine/LayoutFile.h"

// The layout a designer works on: the model, the undo stack whose commands are
// the only way to change it, the selection, and the file with its saved state.
namespace engine::designer {

class Document final : public QObject
{
    Q_OBJECT
public:
    explicit Document(ProjectType type, QObject* parent = nullptr);
    ~Document() override;

    enum class Opened
    {
        Existing,  // the file as it was saved
        New,       // no such file yet: the new layout
        Unreadable // damaged, or another kind of layout: the new layout, `message` says why
    };
    // Opens `path`. A file that cannot be opened is left as it is: it is
    // replaced only when the clerk saves, and saving asks first
    // (replacesUnreadableFile()).
    Opened open(const QString& path, const Layout& newLayout, QString* message);

    ProjectType type() const { return m_type; }
    const Layout& layout() const { return m_layout; }
    const QString& path() const { return m_path; }
    // A new layout counts as changed until it is saved for the first time.
    bool isModified() const { return m_neverSaved || !m_stack.isClean(); }
    bool replacesUnreadableFile() const { return m_unreadable; }

    // How saving sorts used names into fields and variables.
    void setFieldClassifier(layoutfile::FieldClassifier isField) { m_isField = std::move(isField); }
    // Writes the whole file or nothing; on failure the layout stays unsaved.
    bool save(QString* error);
    bool saveAs(const QString& path, QString* error);

    // Applies an edit: constructs command C on the layout with `args` and pushes it.
    template <class C, class... Args> void push(Args&&... args)
    {
        m_stack.push(new C(m_layout, std::forward<Args>(args)...));
    }
    // Several edits as one undo step named `text`.
    void beginMacro(const QString& text) { m_stack.beginMacro(text); }
    void endMacro() { m_stack.endMacro(); }
    QUndoStack& undoStack() { return m_stack; }

    // The selected items: object ids, kTableItem for the table; the first is the
    // one the others follow (same size, property panel).
    const QList<int>& selection() const { return m_selection; }
    void setSelection(const QList<int>& items);
    // The table column the clerk picked (by its header), -1 for none.
    int currentColumn() const { return m_currentColumn; }
    void setCurrentColumn(int column);

Q_SIGNALS:
    void changed(); // the layout changed (an edit, undo or redo)
    void selectionChanged();
    void modifiedChanged(bool modified);
    void pathChanged(const QString& path);

private:
    void afterChange();
    bool exists(int item) const;

    ProjectType m_type;
    Layout m_layout;
    QUndoStack m_stack;
    QString m_path;
    bool m_neverSaved = true;
    bool m_unreadable = false;
    layoutfile::FieldClassifier m_isField;
    QList<int> m_selection;
    int m_currentColumn = -1;
};

} // namespace engine::designer
