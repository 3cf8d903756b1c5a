/*
 * Builds a vertical column of group boxes, each with a form layout; every editor method adds one
 * row to the latest section, or to an untitled one made on demand. Each editor shows its value
 * through `get` at once and keeps that show closure in m_refreshers. User input reaches `set` only
 * when it differs from what `get` returns, so re-picking the shown value makes no edit. refresh()
 * replays the closures with the controls' signals blocked, so refreshing never applies anything.
 * stretch() is meant to be the last call, after all sections.
 */
#include "engine/ui/designer/PropertyForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace engine::ui {

namespace {

// Draws a 16×16 icon with a grey outline. An invalid colour stands for "none" and is drawn as a
// white square crossed by a red diagonal.
QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    if (color.isValid()) {
        painter.setBrush(color);
        painter.drawRect(0, 0, 15, 15);
    } else {
        painter.setBrush(Qt::white);
        painter.drawRect(0, 0, 15, 15);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(2, 13, 13, 2);
    }
    return QIcon(pixmap);
}

// Combo boxes as wide as the panel, not as their longest item (a font's name).
void fitNarrow(QComboBox* combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo's width follows eight characters plus the icon, not the longest entry.
    combo->setMinimumContentsLength(8);
}

} // namespace

PropertyForm::PropertyForm(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(8);
}

// Rows added before any section() call land in an untitled group box created here.
QFormLayout* PropertyForm::currentForm()
{
    if (!m_form)
        section(QString());
    return m_form;
}

// Every call starts a new group box, and all later rows go into it; there is no way back to an
// earlier section.
void PropertyForm::section(const QString& title)
{
    auto* box = new QGroupBox(title, this);
    m_form = new QFormLayout(box);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setContentsMargins(6, 4, 6, 6);
    m_layout->addWidget(box);
}

void PropertyForm::number(const QString& label, std::function<double()> get,
                          std::function<void(double)> set, double minimum, double maximum,
                          int decimals, const QString& suffix)
{
    auto* spin = new QDoubleSpinBox(this);
    spin->setRange(minimum, maximum);
    spin->setDecimals(decimals);
    spin->setSuffix(suffix);
    // With keyboard tracking off, valueChanged fires when the typed value is committed, not on
    // every keystroke.
    spin->setKeyboardTracking(false);
    spin->setAccelerated(true);
    currentForm()->addRow(label, spin);
    // The blocker keeps setValue from emitting valueChanged, so showing a value never calls set.
    auto show = [spin, get] {
        const QSignalBlocker block(spin);
        spin->setValue(get());
    };
    show();
    m_refreshers << show;
    connect(spin, &QDoubleSpinBox::valueChanged, this, [set, get, spin](double value) {
        // The box rounds to its decimals; an unchanged value is no edit.
        if (std::abs(value - get()) >= 0.5 * std::pow(10.0, -spin->decimals()))
            set(value);
    });
}

// The document value is divided by ten for display and the box value is multiplied by ten when
// applied. For example, 255 shows as 25.5 mm and a typed 30.0 stores 300. The default minimum of
// -10000 becomes -1000.0 mm, and the maximum is 10000.0 mm.
void PropertyForm::length(const QString& label, std::function<double()> get,
                          std::function<void(double)> set, double minimum)
{
    number(
        label, [get] { return get() / 10.0; }, [set](double mm) { set(mm * 10.0); }, minimum / 10.0,
        10000.0, 1, QStringLiteral(" mm"));
}

void PropertyForm::text(const QString& label, std::function<QString()> get,
                        std::function<void(const QString&)> set, std::function<void()> more)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* edit = new QLineEdit(row);
    layout->addWidget(edit, 1);
    if (more) {
        auto* button = new QToolButton(row);
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Editar con la lista de datos y funciones"));
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, more);
    }
    currentForm()->addRow(label, row);
    auto show = [edit, get] {
        const QSignalBlocker block(edit);
        edit->setText(get());
        // Moving the cursor to the start makes a long text show its beginning rather than its end.
        edit->setCursorPosition(0);
    };
    show();
    m_refreshers << show;
    // editingFinished comes on Enter or on losing focus. Comparing with get() keeps a mere focus
    // change from making an edit.
    connect(edit, &QLineEdit::editingFinished, this, [edit, get, set] {
        if (edit->text() != get())
            set(edit->text());
    });
}

void PropertyForm::check(const QString& label, std::function<bool()> get,
                         std::function<void(bool)> set)
{
    auto* box = new QCheckBox(label, this);
    currentForm()->addRow(QString(), box);
    auto show = [box, get] {
        const QSignalBlocker block(box);
        box->setChecked(get());
    };
    show();
    m_refreshers << show;
    // Toggles are passed straight to set with no comparison; show blocks signals, so only user
    // clicks arrive here.
    connect(box, &QCheckBox::toggled, this, set);
}

void PropertyForm::choice(const QString& label, const QStringList& items, std::function<int()> get,
                          std::function<void(int)> set)
{
    auto* combo = new QComboBox(this);
    fitNarrow(combo);
    combo->addItems(items);
    currentForm()->addRow(label, combo);
    auto show = [combo, get] {
        const QSignalBlocker block(combo);
        // An index of -1, as get may return for a value not in the list, leaves no item selected.
        combo->setCurrentIndex(get());
    };
    show();
    m_refreshers << show;
    // activated is emitted only for user choices, never for setCurrentIndex.
    connect(combo, &QComboBox::activated, this, [set, get](int index) {
        if (index != get())
            set(index);
    });
}

void PropertyForm::pattern(const QString& label, const QStringList& suggestions,
                           std::function<QString()> get, std::function<void(const QString&)> set)
{
    auto* combo = new QComboBox(this);
    fitNarrow(combo);
    combo->setEditable(true);
    // NoInsert keeps typed patterns out of the suggestion list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(suggestions);
    currentForm()->addRow(label, combo);
    auto show = [combo, get] {
        const QSignalBlocker block(combo);
        combo->setEditText(get());
    };
    show();
    m_refreshers << show;
    auto apply = [combo, get, set] {
        if (combo->currentText() != get())
            set(combo->currentText());
    };
    // Picking a suggestion and finishing typing both apply. The comparison in apply keeps the
    // second of them from repeating the edit.
    connect(combo, &QComboBox::activated, this, apply);
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, apply);
}

void PropertyForm::font(const QString& label, std::function<QString()> get,
                        std::function<void(const QString&)> set)
{
    auto* combo = new QFontComboBox(this);
    fitNarrow(combo);
    // Only fonts supporting the Latin writing system are listed.
    combo->setWritingSystem(QFontDatabase::Latin);
    currentForm()->addRow(label, combo);
    auto show = [combo, get] {
        const QSignalBlocker block(combo);
        combo->setCurrentFont(QFont(get()));
        combo->setEditText(get()); // a family this computer lacks still shows its name
    };
    show();
    m_refreshers << show;
    connect(combo, &QFontComboBox::currentFontChanged, this, [get, set](const QFont& font) {
        if (font.family() != get())
            set(font.family());
    });
}

void PropertyForm::color(const QString& label, std::function<QColor()> get,
                         std::function<void(const QColor&)> set, const QString& noneText)
{
    auto* button = new QToolButton(this);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    currentForm()->addRow(label, button);
    auto show = [button, get, noneText] {
        const QColor c = get();
        button->setIcon(swatch(c));
        button->setText(c.isValid() ? c.name().toUpper() : noneText);
    };
    show();
    m_refreshers << show;
    // The dialog starts on black when there is no colour. A cancelled dialog returns an invalid
    // colour, which makes no edit.
    auto pick = [this, get, set, label] {
        const QColor current = get();
        const QColor chosen =
            QColorDialog::getColor(current.isValid() ? current : QColor(Qt::black), this, label);
        if (chosen.isValid() && chosen != current)
            set(chosen);
    };
    // Without noneText, a click opens the colour dialog directly. With it, a menu offers picking a
    // colour or removing it, which sets an invalid QColor.
    if (noneText.isEmpty()) {
        connect(button, &QToolButton::clicked, this, pick);
        return;
    }
    auto* menu = new QMenu(button);
    menu->addAction(QStringLiteral("Elegir color..."), this, pick);
    menu->addAction(noneText, this, [get, set] {
        if (get().isValid())
            set(QColor());
    });
    button->setMenu(menu);
    // InstantPopup opens the menu on any click of the button.
    button->setPopupMode(QToolButton::InstantPopup);
}

void PropertyForm::note(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #555;"));
    currentForm()->addRow(label);
}

void PropertyForm::widget(QWidget* widget)
{
    // Reparenting to the form makes the form own the widget, so it is deleted with the form.
    widget->setParent(this);
    currentForm()->addRow(widget);
}

// The stretch at the end packs the sections against the top of the panel.
void PropertyForm::stretch()
{
    m_layout->addStretch(1);
}

void PropertyForm::refresh()
{
    for (const auto& show : std::as_const(m_refreshers))
        show();
}

} // namespace engine::ui
