/*
 * Builds the preview tool bar in four groups, navigation, zoom, search and output, each added by
 * one method, in order, from the constructor. Buttons go through addButton, so each action and its
 * tool button share an object name and get an icon path and a tooltip that shows the shortcut.
 * Clicks become the class's signals, carrying page steps, zoom modes and factors, or the search
 * direction; the bar holds no report state of its own. The window pushes its state back through
 * setPosition and setZoom, which are written so that updating the controls does not emit a request
 * in turn.
 */
#include "engine/ui/PreviewToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>

#include "engine/ui/OptionsDialog.h"

namespace engine::ui {

namespace {

// Rounds to a whole percent: 0.755 gives "76 %".
QString percent(double factor)
{
    return QStringLiteral("%1 %").arg(qRound(factor * 100));
}

} // namespace

const QList<double>& PreviewToolBar::zoomSteps()
{
    // Kept ascending: the window clamps a fixed zoom between the first and last entries and walks
    // the list in both directions to step the zoom, and the zoom box lists these entries from
    // index 2 on.
    static const QList<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    return steps;
}

PreviewToolBar::PreviewToolBar(QWidget* parent) : QToolBar(parent)
{
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setMovable(false);
    addNavigation();
    addSeparator();
    addZoom();
    addSeparator();
    addSearch();
    addSeparator();
    addOutput();
}

QToolButton* PreviewToolBar::addButton(const QString& name, const QString& icon,
                                       const QString& text, const QString& tip,
                                       const QKeySequence& key)
{
    // The icon name is slotted into the resource path, so "first" becomes
    // ":/icons/preview-first.svg".
    QAction* action = addAction(QIcon(QStringLiteral(":/icons/preview-%1.svg").arg(icon)), text);
    action->setObjectName(name);
    // Buttons without a key (fit width, fit page, export) get the plain tip with no shortcut in
    // brackets.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The shortcuts work anywhere in the preview window, not only on the bar.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // With a key, the tip is followed by the shortcut in the platform's own notation, in brackets.
    action->setToolTip(
        key.isEmpty() ? tip
                      : QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
    // QToolBar::addAction makes a QToolButton for the action, so the cast holds; naming the button
    // too lets it be found by the same name as its action.
    auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
    button->setObjectName(name);
    return button;
}

void PreviewToolBar::addNavigation()
{
    QToolButton* first =
        addButton(QStringLiteral("firstPage"), QStringLiteral("first"), QStringLiteral("Primera"),
                  QStringLiteral("Primera página"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    QToolButton* previous = addButton(QStringLiteral("previousPage"), QStringLiteral("previous"),
                                      QStringLiteral("Anterior"), QStringLiteral("Página anterior"),
                                      QKeySequence(Qt::Key_PageUp));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    // Stays at 1 to 1 until setPosition learns the page count.
    m_pageBox->setRange(1, 1);
    // With tracking off, valueChanged fires on Enter or on leaving the box, not on each digit, so
    // typing "12" does not jump to page 1 first.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setToolTip(QStringLiteral("Ir a la página"));
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Wide enough for six digits plus padding, since the box has no arrow buttons.
    m_pageBox->setMinimumWidth(
        m_pageBox->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    addWidget(m_pageBox);
    m_pageTotal = new QLabel(this);
    m_pageTotal->setObjectName(QStringLiteral("pageTotal"));
    addWidget(m_pageTotal);
    QToolButton* next =
        addButton(QStringLiteral("nextPage"), QStringLiteral("next"), QStringLiteral("Siguiente"),
                  QStringLiteral("Página siguiente"), QKeySequence(Qt::Key_PageDown));
    QToolButton* last =
        addButton(QStringLiteral("lastPage"), QStringLiteral("last"), QStringLiteral("Última"),
                  QStringLiteral("Última página"), QKeySequence(Qt::CTRL | Qt::Key_End));
    // Kept apart so that setPosition can disable first and previous on the first page, and next
    // and last on the last page.
    m_backButtons = {first, previous};
    m_forwardButtons = {next, last};
    connect(first, &QToolButton::clicked, this, &PreviewToolBar::firstRequested);
    connect(previous, &QToolButton::clicked, this, [this] { Q_EMIT stepRequested(-1); });
    connect(next, &QToolButton::clicked, this, [this] { Q_EMIT stepRequested(1); });
    connect(last, &QToolButton::clicked, this, &PreviewToolBar::lastRequested);
    // The box shows 1-based numbers and the signal carries a 0-based index, hence the minus one.
    connect(m_pageBox, &QSpinBox::valueChanged, this,
            [this](int value) { Q_EMIT pageRequested(value - 1); });
}

void PreviewToolBar::addZoom()
{
    QToolButton* out =
        addButton(QStringLiteral("zoomOut"), QStringLiteral("zoom-out"), QStringLiteral("Alejar"),
                  QStringLiteral("Alejar"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    m_zoomBox->setToolTip(QStringLiteral("Tamaño de la página"));
    // Indexes 0 and 1 are the two fit modes and carry no data; the fixed steps start at index 2,
    // with their factor as item data, which both the activated handler and setZoom depend on.
    m_zoomBox->addItem(QStringLiteral("Ancho de página"));
    m_zoomBox->addItem(QStringLiteral("Página completa"));
    for (double step : zoomSteps())
        m_zoomBox->addItem(percent(step), step);
    addWidget(m_zoomBox);
    QToolButton* in =
        addButton(QStringLiteral("zoomIn"), QStringLiteral("zoom-in"), QStringLiteral("Acercar"),
                  QStringLiteral("Acercar"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QToolButton* width = addButton(QStringLiteral("fitWidth"), QStringLiteral("fit-width"),
                                   QStringLiteral("Ancho de página"),
                                   QStringLiteral("Ajustar al ancho de la ventana"), {});
    QToolButton* whole =
        addButton(QStringLiteral("fitPage"), QStringLiteral("fit-page"),
                  QStringLiteral("Página completa"), QStringLiteral("Ver la página completa"), {});
    connect(out, &QToolButton::clicked, this, [this] { Q_EMIT zoomStepRequested(-1); });
    connect(in, &QToolButton::clicked, this, [this] { Q_EMIT zoomStepRequested(1); });
    connect(width, &QToolButton::clicked, this,
            [this] { Q_EMIT zoomRequested(ZoomMode::FitWidth, 0.0); });
    connect(whole, &QToolButton::clicked, this,
            [this] { Q_EMIT zoomRequested(ZoomMode::FitPage, 0.0); });
    // activated fires only when the user picks an entry, not when setZoom calls setCurrentIndex,
    // so the window's own updates are not echoed back as requests.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        // The fit modes send a factor of 0.0, because the window works the factor out from its
        // viewport.
        if (index < 2)
            Q_EMIT zoomRequested(index == 0 ? ZoomMode::FitWidth : ZoomMode::FitPage, 0.0);
        else
            Q_EMIT zoomRequested(ZoomMode::Fixed, m_zoomBox->itemData(index).toDouble());
    });
}

void PreviewToolBar::addSearch()
{
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchText"));
    m_search->setPlaceholderText(QStringLiteral("Buscar en el informe"));
    m_search->setClearButtonEnabled(true);
    // Only a find icon inside the field, on the left; the action is connected to nothing.
    m_search->addAction(QIcon(QStringLiteral(":/icons/preview-find.svg")),
                        QLineEdit::LeadingPosition);
    m_search->setMinimumWidth(200);
    addWidget(m_search);
    QToolButton* backward =
        addButton(QStringLiteral("findPrevious"), QStringLiteral("find-previous"),
                  QStringLiteral("Buscar anterior"), QStringLiteral("Buscar hacia atrás"),
                  QKeySequence(Qt::SHIFT | Qt::Key_F3));
    QToolButton* forward = addButton(QStringLiteral("findNext"), QStringLiteral("find-next"),
                                     QStringLiteral("Buscar siguiente"),
                                     QStringLiteral("Buscar siguiente"), QKeySequence(Qt::Key_F3));
    connect(backward, &QToolButton::clicked, this, [this] { Q_EMIT findRequested(false); });
    connect(forward, &QToolButton::clicked, this, [this] { Q_EMIT findRequested(true); });
    // Enter in the field searches forward, like F3.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Q_EMIT findRequested(true); });
    // The platform's standard Find key moves focus into the field, wherever the focus is in the
    // preview window.
    auto* focus = new QShortcut(QKeySequence::Find, this);
    focus->setContext(Qt::WindowShortcut);
    connect(focus, &QShortcut::activated, this, &PreviewToolBar::focusSearch);
}

void PreviewToolBar::addOutput()
{
    QToolButton* print =
        addButton(QStringLiteral("print"), QStringLiteral("print"), QStringLiteral("Imprimir..."),
                  QStringLiteral("Imprimir"), QKeySequence::Print);
    // Print and Export show their text beside the icon, unlike the icon-only buttons before them.
    print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(print, &QToolButton::clicked, this, &PreviewToolBar::printRequested);
    QToolButton* exporting =
        addButton(QStringLiteral("export"), QStringLiteral("export"), QStringLiteral("Exportar"),
                  QStringLiteral("Exportar a un archivo"), {});
    exporting->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens the menu on any click on the button, so the button's own click emits
    // nothing.
    exporting->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exporting);
    // One menu entry per file target, named "export" plus the target's code, each reporting its
    // own target.
    for (Target target : {Target::Pdf, Target::Html, Target::Rtf, Target::Xls}) {
        QAction* action = menu->addAction(OptionsDialog::caption(target) + QStringLiteral("..."));
        action->setObjectName(QStringLiteral("export") + targetCode(target));
        connect(action, &QAction::triggered, this,
                [this, target] { Q_EMIT exportRequested(target); });
    }
    exporting->setMenu(menu);

    // The expanding spacer pushes Close to the far end of the bar.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    // Close has no icon or shortcut, so it is added directly rather than through addButton; its
    // button is still named "close".
    QAction* close = addAction(QStringLiteral("Cerrar"));
    close->setObjectName(QStringLiteral("close"));
    widgetForAction(close)->setObjectName(QStringLiteral("close"));
    connect(close, &QAction::triggered, this, &PreviewToolBar::closeRequested);
}

void PreviewToolBar::setPosition(int page, int count)
{
    {
        // Blocks valueChanged while the range and value change; otherwise the clamping in setRange
        // or the setValue itself would send pageRequested back to the window.
        const QSignalBlocker blocker(m_pageBox);
        // The max with 1 keeps the range valid for an empty report: with a count of 0 the box
        // shows 1 and is disabled below.
        m_pageBox->setRange(1, std::max(1, count));
        m_pageBox->setValue(page + 1);
    }
    m_pageBox->setEnabled(count > 1);
    // For example " de 12 ", with spaces to set the label off from the box beside it.
    m_pageTotal->setText(QStringLiteral(" de %1 ").arg(count));
    // Page 0 of 5 disables the back buttons; page 4 of 5 disables the forward ones, since 5 < 5
    // fails; with a count of 0, all four are disabled.
    for (QToolButton* button : std::as_const(m_backButtons))
        button->setEnabled(page > 0);
    for (QToolButton* button : std::as_const(m_forwardButtons))
        button->setEnabled(page + 1 < count);
}

void PreviewToolBar::setZoom(ZoomMode mode, double factor)
{
    // Any mode other than FitWidth starts at index 1, which Fixed then replaces.
    int index = mode == ZoomMode::FitWidth ? 0 : 1;
    if (mode == ZoomMode::Fixed)
        index = std::max(2, static_cast<int>(m_zoomBox->findData(factor)));
    m_zoomBox->setCurrentIndex(index);
}

QString PreviewToolBar::searchText() const
{
    // Trimmed, so a query of nothing but spaces counts as empty and the window focuses the field
    // instead of searching.
    return m_search->text().trimmed();
}

void PreviewToolBar::focusSearch()
{
    m_search->setFocus();
    // Selecting all lets the next typing replace the previous query.
    m_search->selectAll();
}

} // namespace engine::ui

// The meta-object code is compiled here, so that using this class does not
// pull in every other window of the library.
#include "moc_PreviewToolBar.cpp"
