/*
 * Builds the print options dialog from a PrintOptions value and turns the controls back into one.
 * The constructor lays out the destination buttons, an optional first-label group, the printer
 * group with copies and page range, a note and the buttons. It then calls updateControls, which
 * runs again whenever the destination or the range choice changes, to enable the controls and OK.
 * options() starts from the options given and overwrites only what the dialog controls.
 */
#include "engine/ui/OptionsDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace engine::ui {

namespace {

// Sets the order the buttons appear in; each button's id is its Target cast to int, so checkedId
// converts straight back.
constexpr Target kAllTargets[] = {Target::Printer, Target::Preview, Target::Rtf,
                                  Target::Pdf,     Target::Xls,     Target::Html};

} // namespace

QString OptionsDialog::caption(Target target)
{
    switch (target) {
    case Target::Printer:
        return QStringLiteral("Impresora");
    case Target::Preview:
        return QStringLiteral("Vista previa");
    case Target::Rtf:
        return QStringLiteral("RTF");
    case Target::Pdf:
        return QStringLiteral("PDF");
    case Target::Xls:
        return QStringLiteral("Excel (XLS)");
    case Target::Html:
        return QStringLiteral("HTML");
    }
    // Reached only for a value outside the listed targets.
    return {};
}

OptionsDialog::OptionsDialog(const QString& title, const PrintOptions& options,
                             const QStringList& printerNames, const QString& defaultPrinter,
                             QWidget* parent)
    : QDialog(parent), m_options(options), m_havePrinters(!printerNames.isEmpty())
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);

    auto* destination = new QGroupBox(QStringLiteral("Destino"), this);
    auto* destinationLayout = new QVBoxLayout(destination);
    m_targets = new QButtonGroup(this);
    QList<Target> allowed = options.allowedTargets;
    // An empty allowed list means every target.
    if (allowed.isEmpty())
        allowed = QList<Target>(std::begin(kAllTargets), std::end(kAllTargets));
    for (Target target : kAllTargets) {
        if (!allowed.contains(target))
            continue;
        auto* button = new QRadioButton(caption(target), destination);
        button->setObjectName(QStringLiteral("target") + targetCode(target));
        m_targets->addButton(button, static_cast<int>(target));
        destinationLayout->addWidget(button);
    }
    QAbstractButton* chosen = m_targets->button(static_cast<int>(options.target));
    // When the saved target is not offered, the first button shown is checked instead; with no
    // buttons nothing is checked and updateControls keeps OK disabled.
    if (!chosen && !m_targets->buttons().isEmpty())
        chosen = m_targets->buttons().first();
    if (chosen)
        chosen->setChecked(true);
    layout->addWidget(destination);

    // The group exists only when a sheet holds labels; otherwise m_firstLabel stays null and
    // options() leaves firstLabel as given.
    if (options.labelsPerSheet > 0) {
        // Where the first sheet starts, for a sheet whose first labels are used.
        auto* labels = new QGroupBox(QStringLiteral("Etiquetas"), this);
        auto* labelsLayout = new QFormLayout(labels);
        m_firstLabel = new QSpinBox(labels);
        m_firstLabel->setObjectName(QStringLiteral("firstLabel"));
        m_firstLabel->setRange(1, options.labelsPerSheet);
        // With 12 labels per sheet, a saved 15 shows as 12 and a 0 shows as 1.
        m_firstLabel->setValue(std::clamp(options.firstLabel, 1, options.labelsPerSheet));
        m_firstLabel->setSuffix(QStringLiteral(" de %1").arg(options.labelsPerSheet));
        labelsLayout->addRow(QStringLiteral("Empezar en la etiqueta:"), m_firstLabel);
        layout->addWidget(labels);
    }

    m_printerBox = new QGroupBox(QStringLiteral("Impresora"), this);
    auto* printerLayout = new QFormLayout(m_printerBox);
    m_printer = new QComboBox(m_printerBox);
    m_printer->setObjectName(QStringLiteral("printer"));
    m_printer->setMinimumWidth(240);
    if (m_havePrinters) {
        m_printer->addItems(printerNames);
        const QString wanted = options.printerName.isEmpty() ? defaultPrinter : options.printerName;
        // A wanted printer not in the list gives indexOf -1, so the first printer is chosen.
        m_printer->setCurrentIndex(std::max(0, static_cast<int>(printerNames.indexOf(wanted))));
    } else {
        // The placeholder is never read back: without printers, options() keeps the printerName
        // given.
        m_printer->addItem(QStringLiteral("(no hay impresoras instaladas)"));
    }
    printerLayout->addRow(QStringLiteral("Nombre:"), m_printer);
    m_copies = new QSpinBox(m_printerBox);
    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setRange(1, 999);
    m_copies->setValue(std::clamp(options.copies, 1, 999));
    printerLayout->addRow(QStringLiteral("Copias:"), m_copies);
    // The pages: all, or a range (the report is not laid out yet, so the
    // range is checked against its pages when it is printed).
    m_allPages = new QRadioButton(QStringLiteral("Todas"), m_printerBox);
    m_allPages->setObjectName(QStringLiteral("allPages"));
    m_pageRange = new QRadioButton(QStringLiteral("Desde"), m_printerBox);
    m_pageRange->setObjectName(QStringLiteral("pageRange"));
    m_firstPage = new QSpinBox(m_printerBox);
    m_firstPage->setObjectName(QStringLiteral("firstPage"));
    m_lastPage = new QSpinBox(m_printerBox);
    m_lastPage->setObjectName(QStringLiteral("lastPage"));
    for (QSpinBox* page : {m_firstPage, m_lastPage})
        page->setRange(1, 99999);
    // Either end above 0 means a range was saved. First 0 and last 5 show 1 to 5 with "Desde"
    // checked; first 7 and last 0 show 7 to 7.
    const bool range = options.firstPage > 0 || options.lastPage > 0;
    m_firstPage->setValue(std::max(1, options.firstPage));
    m_lastPage->setValue(std::max(m_firstPage->value(), options.lastPage));
    (range ? m_pageRange : m_allPages)->setChecked(true);
    auto* pages = new QHBoxLayout;
    pages->addWidget(m_allPages);
    pages->addWidget(m_pageRange);
    pages->addWidget(m_firstPage);
    pages->addWidget(new QLabel(QStringLiteral("hasta"), m_printerBox));
    pages->addWidget(m_lastPage);
    pages->addStretch();
    printerLayout->addRow(QStringLiteral("Páginas:"), pages);
    // The range never runs backwards: moving one end past the other takes it along.
    connect(m_firstPage, &QSpinBox::valueChanged, this, [this](int first) {
        if (m_lastPage->value() < first)
            m_lastPage->setValue(first);
    });
    connect(m_lastPage, &QSpinBox::valueChanged, this, [this](int last) {
        if (m_firstPage->value() > last)
            m_firstPage->setValue(last);
    });
    // Only the range button is watched: both page buttons share a parent and are exclusive, so one
    // toggles with the other.
    connect(m_pageRange, &QRadioButton::toggled, this, [this] { updateControls(); });
    layout->addWidget(m_printerBox);

    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // idToggled fires for the button turned off as well as the one turned on, so updateControls
    // may run twice for one change.
    connect(m_targets, &QButtonGroup::idToggled, this, [this] { updateControls(); });
    updateControls();
}

void OptionsDialog::updateControls()
{
    // With no button checked, checkedId is -1, which blocks OK below.
    const bool printer = m_targets->checkedId() == static_cast<int>(Target::Printer);
    // The page buttons and boxes sit inside the printer group, so they are disabled with it
    // whatever the range choice.
    m_printerBox->setEnabled(printer && m_havePrinters);
    m_firstPage->setEnabled(m_pageRange->isChecked());
    m_lastPage->setEnabled(m_pageRange->isChecked());
    const bool blocked = (printer && !m_havePrinters) || m_targets->checkedId() < 0;
    m_ok->setEnabled(!blocked);
    if (printer && !m_havePrinters)
        m_note->setText(QStringLiteral("No hay ninguna impresora instalada. Elija otro destino."));
    else
        m_note->clear();
    m_note->setVisible(!m_note->text().isEmpty());
}

PrintOptions OptionsDialog::options() const
{
    PrintOptions result = m_options;
    // Without a checked button, the target given is kept.
    if (m_targets->checkedId() >= 0)
        result.target = static_cast<Target>(m_targets->checkedId());
    if (m_havePrinters)
        result.printerName = m_printer->currentText();
    // Copies are taken for every target, not only for the printer.
    result.copies = m_copies->value();
    // A range is kept only for printing with "Desde" checked; otherwise both ends are 0, meaning
    // all pages.
    const bool range = result.target == Target::Printer && m_pageRange->isChecked();
    result.firstPage = range ? m_firstPage->value() : 0;
    result.lastPage = range ? m_lastPage->value() : 0;
    if (m_firstLabel)
        result.firstLabel = m_firstLabel->value();
    return result;
}

} // namespace engine::ui

// The meta-object code is compiled here, so that using this class does not
// pull in every other window of the library.
#include "moc_OptionsDialog.cpp"
