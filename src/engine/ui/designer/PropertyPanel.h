#pragma once

#include <QScrollArea>

#include <functional>

#include "engine/Layout.h"

namespace base {
class FileDialogs;
}

namespace engine {
class SymbolTable;
}

namespace engine::designer {
class Document;
class Editor;
} // namespace engine::designer

namespace engine::ui {

class PropertyForm;

// The properties of the selection, built for its kind: the page when nothing is
// selected, an object's position, size and look, the table with its columns.
// With several objects selected it shows what they have in common, and a change
// applies to all of them as one step.
class PropertyPanel final : public QScrollArea
{
    Q_OBJECT
public:
    PropertyPanel(designer::Document& document, designer::Editor& editor,
                  const SymbolTable& symbols, QWidget* parent = nullptr);

    static QString kindName(ObjectKind kind);
    // Opens the text editor on what the selection shows: a text's template, a
    // picture's or barcode's data, the picked column's expression.
    void editMainText();
    // What a kind of project shows for its page (label projects: the stock).
    void setPageSection(std::function<void(PropertyForm&)> build);
    // Where a picture's fixed file is chosen.
    void setFileDialogs(base::FileDialogs* dialogs) { m_fileDialogs = dialogs; }
    // Runs the text editor; false when cancelled.
    bool editText(QString* text, bool isTemplate, const QString& title);

private:
    QString shape() const; // what the form lists: built again when it changes
    void scheduleRebuild();
    void rebuild();
    void buildPage(PropertyForm& form);
    void buildGroups(PropertyForm& form);
    void buildObjects(PropertyForm& form);
    void buildKind(PropertyForm& form, ObjectKind kind);
    void buildTextStyle(PropertyForm& form);
    void buildImage(PropertyForm& form);   // PictureAndCodeProperties.cpp
    void buildBarcode(PropertyForm& form); // PictureAndCodeProperties.cpp
    void buildTable(PropertyForm& form);
    void buildColumn(PropertyForm& form);
    const LayoutObject& first() const;
    void change(const std::function<void(LayoutObject&)>& edit, const QString& text);
    void changeColumn(const std::function<void(TableColumn&)>& edit, const QString& text);

    designer::Document& m_document;
    designer::Editor& m_editor;
    const SymbolTable& m_symbols;
    PropertyForm* m_form = nullptr;
    int m_currentGroup = -1; // the group level picked in the page's list
    QString m_shape;
    bool m_rebuildPending = false;
    std::function<void(PropertyForm&)> m_pageSection;
    base::FileDialogs* m_fileDialogs = nullptr;
};

} // namespace engine::ui
