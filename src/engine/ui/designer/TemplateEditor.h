#pragma once

#include <QDialog>

#include "engine/Expression.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace engine {
class SymbolTable;
}

namespace engine::ui {

class DataPanel;

// Edits a text template ("Página {Page()} de {PageCount()}") or an expression,
// with the data tree and the functions beside it to insert from, a line of
// help for the chosen function, a syntax check that names the error, and the
// result with the declared values.
class TemplateEditor final : public QDialog
{
    Q_OBJECT
public:
    TemplateEditor(const SymbolTable& symbols, bool isTemplate, QWidget* parent = nullptr);

    void setText(const QString& text);
    // The text on one line: layout files keep each text on one.
    QString text() const;
    // What the check says now ("Correcto" or the error).
    QString verdict() const;
    void insert(const QString& text);

private:
    void check();

    const SymbolTable& m_symbols;
    bool m_isTemplate;
    QPlainTextEdit* m_edit;
    DataPanel* m_data;
    QList<FunctionHelp> m_functionList;
    QListWidget* m_functions;
    QLabel* m_help;
    QLabel* m_verdict;
    QLabel* m_result;
};

} // namespace engine::ui
