/*
 * A dialog for writing a text template or a single expression, with the data names and the
 * function list alongside for insertion. Each edit runs check, which first tests the syntax. It
 * then compiles the text against the symbol table, evaluates it with the table's sample values,
 * and shows Correcto or the errors together with the result. isTemplate sets the explanation, how
 * a function is inserted, and whether the text is compiled as a template or as an expression.
 * text() is what callers read back, with line breaks turned into spaces.
 */
#include "engine/ui/designer/TemplateEditor.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/Aggregates.h"
#include "engine/Expression.h"
#include "engine/Symbols.h"
#include "engine/designer/DataCatalog.h"
#include "engine/ui/designer/DataPanel.h"

namespace engine::ui {

TemplateEditor::TemplateEditor(const SymbolTable& symbols, bool isTemplate, QWidget* parent)
    : QDialog(parent), m_symbols(symbols), m_isTemplate(isTemplate),
      m_edit(new QPlainTextEdit(this)),
      m_data(new DataPanel(designer::catalogEntries(symbols), this)),
      m_functionList(expressionFunctions()), m_functions(new QListWidget(this)),
      m_help(new QLabel(this)), m_verdict(new QLabel(this)), m_result(new QLabel(this))
{
    resize(900, 520);
    auto* explanation = new QLabel(
        isTemplate ? QStringLiteral("Escriba el texto. [Nombre] pone el valor de un campo o "
                                    "variable; {expresión} el de un cálculo. Haga doble clic en "
                                    "un dato o una función para insertarlo.")
                   : QStringLiteral("Escriba la expresión: campos y variables entre corchetes, "
                                    "textos entre comillas, funciones como Upper([Campo]). Haga "
                                    "doble clic en un dato o una función para insertarlo."),
        this);
    explanation->setWordWrap(true);

    // Tab moves the focus instead of typing a tab character.
    m_edit->setTabChangesFocus(true);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    m_edit->setFont(fixed);
    m_verdict->setWordWrap(true);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Rows follow the order of m_functionList, so a row number indexes it directly.
    for (const FunctionHelp& f : m_functionList) {
        auto* item = new QListWidgetItem(f.syntax, m_functions);
        item->setToolTip(f.help);
    }
    m_help->setWordWrap(true);
    m_help->setMinimumHeight(48);
    m_help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* functionsPage = new QWidget(this);
    auto* functionsLayout = new QVBoxLayout(functionsPage);
    functionsLayout->setContentsMargins(4, 4, 4, 4);
    functionsLayout->addWidget(m_functions, 1);
    functionsLayout->addWidget(m_help);

    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_data, QStringLiteral("Datos"));
    tabs->addTab(functionsPage, QStringLiteral("Funciones"));

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(explanation);
    leftLayout->addWidget(m_edit, 1);
    leftLayout->addWidget(m_verdict);
    leftLayout->addWidget(m_result);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(tabs);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(m_edit, &QPlainTextEdit::textChanged, this, &TemplateEditor::check);
    // A data name is inserted as [name] in both modes.
    connect(m_data, &DataPanel::nameActivated, this,
            [this](const QString& name) { insert(u'[' + name + u']'); });
    connect(m_functions, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item; the help is escaped because the label
        // renders it as rich text.
        if (row < 0 || row >= m_functionList.size())
            return;
        m_help->setText(QStringLiteral("<b>%1</b><br>%2")
                            .arg(m_functionList[row].syntax.toHtmlEscaped(),
                                 m_functionList[row].help.toHtmlEscaped()));
    });
    // A function goes in as Name(), or as {Name()} in a template, and insert then puts the cursor
    // between the parentheses.
    connect(m_functions, &QListWidget::itemDoubleClicked, this, [this] {
        const FunctionHelp& f = m_functionList.at(m_functions->currentRow());
        const QString call = f.name + QStringLiteral("()");
        insert(m_isTemplate ? u'{' + call + u'}' : call);
    });
    // Shows the first function's help, and the verdict for the empty text, before the dialog
    // opens.
    m_functions->setCurrentRow(0);
    check();
}

void TemplateEditor::setText(const QString& text)
{
    // setPlainText fires textChanged, so the verdict follows the new text; the cursor then goes to
    // its end.
    m_edit->setPlainText(text);
    m_edit->moveCursor(QTextCursor::End);
}

QString TemplateEditor::text() const
{
    QString text = m_edit->toPlainText();
    // Line breaks become spaces, so the caller gets a single line; check reads the same flattened
    // text.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString TemplateEditor::verdict() const
{
    return m_verdict->text();
}

// Inserts at the cursor, replacing any selection, then moves the cursor back inside the
// parentheses: 2 places left for {Upper()}, 1 for Upper().
void TemplateEditor::insert(const QString& text)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertText(text);
    // A function's arguments go between its parentheses.
    if (text.endsWith(QLatin1String("()}")) || text.endsWith(QLatin1String("()"))) {
        cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor,
                            text.endsWith(u'}') ? 2 : 1);
        m_edit->setTextCursor(cursor);
    }
    m_edit->setFocus();
}

// A syntax failure shows the error in red and clears the result. Otherwise the text is compiled
// and evaluated with the symbol table's values and a fresh Aggregates. Any compiler problems are
// joined with semicolons, and the result is shown either way.
void TemplateEditor::check()
{
    const QString current = text();
    QString error;
    if (!ExpressionCompiler::checkSyntax(current, m_isTemplate, &error)) {
        m_verdict->setText(QStringLiteral("Error: %1").arg(error));
        m_verdict->setStyleSheet(QStringLiteral("color: #B00020;"));
        m_result->clear();
        return;
    }
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    EvalContext context;
    context.values = &m_symbols.values();
    context.aggregates = &aggregates;
    QString result;
    if (m_isTemplate)
        result = compiler.compileTemplate(current).evaluate(context);
    else
        result = compiler.compile(current).evaluate(context).toText();
    if (!compiler.problems().isEmpty()) {
        m_verdict->setText(QStringLiteral("Error: %1").arg(compiler.problems().join(u"; ")));
        m_verdict->setStyleSheet(QStringLiteral("color: #B00020;"));
    } else {
        m_verdict->setText(QStringLiteral("Correcto"));
        m_verdict->setStyleSheet(QStringLiteral("color: #1B5E20;"));
    }
    // The page-count mark is shown as N in the preview.
    result.replace(kPageCountMark, QStringLiteral("N"));
    m_result->setText(QStringLiteral("Con los datos de ejemplo: %1").arg(result));
}

} // namespace engine::ui
