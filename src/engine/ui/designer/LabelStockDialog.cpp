/*
 * Lets the clerk pick a label stock or enter paper and grid sizes, with a drawing of the sheet
 * beside the fields. The dialog edits its own copies of the page and grid; each spin box holds a
 * pointer to the field it edits, kept in m_lengths or m_counts. Typing writes the field and calls
 * numbersChanged, which rebuilds the page, re-derives which stock, paper and orientation match,
 * redraws the sheet and shows any problem. Choosing a stock, paper or orientation rewrites the
 * fields and calls showValues, which fills the boxes without their signals writing back. accept
 * refuses to close while a problem remains.
 */
#include "engine/ui/designer/LabelStockDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "engine/LabelStocks.h"
#include "engine/designer/LabelSheet.h"
#include "engine/ui/designer/SheetDrawing.h"

namespace engine::ui {

namespace {

const QString kTitle = QStringLiteral("Papel y etiquetas");

// Pulls the first label onto a sheet that now holds fewer labels, so the drawing and the check see
// a reachable start.
LabelGrid withFirstLabelOnSheet(LabelGrid grid)
{
    grid.startAt = qBound(1, grid.startAt, qMax(1, grid.perPage()));
    return grid;
}

} // namespace

LabelStockDialog::LabelStockDialog(const QSizeF& pageSize, const LabelGrid& grid,
                                   base::Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_page(pageSize), m_pageWidth(pageSize.width()),
      m_pageHeight(pageSize.height()), m_grid(grid)
{
    setWindowTitle(kTitle);
    auto* columns = new QHBoxLayout;
    auto* controls = new QVBoxLayout;
    columns->addLayout(controls);

    m_stock = new QComboBox(this);
    m_stock->setObjectName(QStringLiteral("stock"));
    // Items follow labelStocks() order, so a combo index is also a stock index; "Personalizada" is
    // last.
    for (const LabelStock& stock : labelStocks())
        m_stock->addItem(stock.name, stock.id);
    m_stock->addItem(QStringLiteral("Personalizada"));
    auto* stockRow = new QFormLayout;
    stockRow->addRow(QStringLiteral("Etiqueta:"), m_stock);
    controls->addLayout(stockRow);

    auto* sheetGroup = new QGroupBox(QStringLiteral("Hoja"), this);
    auto* sheetForm = new QFormLayout(sheetGroup);
    m_paper = new QComboBox(sheetGroup);
    m_paper->setObjectName(QStringLiteral("paper"));
    for (const designer::PaperSize& paper : designer::paperSizes())
        m_paper->addItem(paper.name);
    // "Otro tamaño" sits at index paperSizes().size(), which choosePaper ignores.
    m_paper->addItem(QStringLiteral("Otro tamaño"));
    sheetForm->addRow(QStringLiteral("Papel:"), m_paper);
    m_orientation = new QComboBox(sheetGroup);
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_orientation->addItems({QStringLiteral("Vertical"), QStringLiteral("Horizontal")});
    sheetForm->addRow(QStringLiteral("Orientación:"), m_orientation);
    controls->addWidget(sheetGroup);
    auto* labelGroup = new QGroupBox(QStringLiteral("Etiquetas"), this);
    auto* labelForm = new QFormLayout(labelGroup);
    controls->addWidget(labelGroup);

    auto lengthRow = [this](QFormLayout* form, const QString& name, const QString& label,
                            double* value) { form->addRow(label, addLength(name, label, value)); };
    auto countRow = [this](QFormLayout* form, const QString& name, const QString& label,
                           int* value) { form->addRow(label, addCount(name, label, value)); };
    lengthRow(sheetForm, QStringLiteral("pageWidth"), QStringLiteral("Ancho:"), &m_pageWidth);
    lengthRow(sheetForm, QStringLiteral("pageHeight"), QStringLiteral("Alto:"), &m_pageHeight);
    lengthRow(labelForm, QStringLiteral("labelWidth"), QStringLiteral("Ancho:"),
              &m_grid.labelWidth);
    lengthRow(labelForm, QStringLiteral("labelHeight"), QStringLiteral("Alto:"),
              &m_grid.labelHeight);
    countRow(labelForm, QStringLiteral("columns"), QStringLiteral("Columnas:"), &m_grid.columns);
    countRow(labelForm, QStringLiteral("rows"), QStringLiteral("Filas:"), &m_grid.rows);
    lengthRow(labelForm, QStringLiteral("gapX"), QStringLiteral("Separación horizontal:"),
              &m_grid.gapX);
    lengthRow(labelForm, QStringLiteral("gapY"), QStringLiteral("Separación vertical:"),
              &m_grid.gapY);
    lengthRow(labelForm, QStringLiteral("marginLeft"), QStringLiteral("Margen izquierdo:"),
              &m_grid.marginLeft);
    lengthRow(labelForm, QStringLiteral("marginTop"), QStringLiteral("Margen superior:"),
              &m_grid.marginTop);
    m_order = new QComboBox(labelGroup);
    m_order->setObjectName(QStringLiteral("order"));
    m_order->addItems({QStringLiteral("A lo ancho, fila por fila"),
                       QStringLiteral("Hacia abajo, columna por columna")});
    labelForm->addRow(QStringLiteral("Orden:"), m_order);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #B00000;"));
    controls->addWidget(m_problem);
    controls->addStretch();

    m_drawing = new SheetDrawing(this);
    m_drawing->setMinimumSize(260, 340);
    columns->addWidget(m_drawing, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &LabelStockDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LabelStockDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(m_stock, &QComboBox::activated, this, &LabelStockDialog::chooseStock);
    connect(m_paper, &QComboBox::activated, this, &LabelStockDialog::choosePaper);
    connect(m_orientation, &QComboBox::activated, this, &LabelStockDialog::turn);
    connect(m_order, &QComboBox::activated, this, [this](int index) {
        m_grid.order = index == 1 ? FillOrder::DownThenAcross : FillOrder::AcrossThenDown;
        numbersChanged();
    });
    // Fills every box from the values given and derives the matching stock, paper and orientation.
    showValues();
}

QDoubleSpinBox* LabelStockDialog::addLength(const QString& name, const QString& label,
                                            double* value)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->setDecimals(2);
    // Up to 10000 mm in the box, stored as ten times that in the field.
    box->setRange(0.0, 10000.0);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(true);
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, value](double mm) {
        // Set by showValues while it fills the boxes, so filling them is not taken for typing.
        if (m_showing)
            return;
        *value = mm * 10.0;
        numbersChanged();
    });
    m_lengths.append({box, value});
    return box;
}

QSpinBox* LabelStockDialog::addCount(const QString& name, const QString& label, int* value)
{
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->setRange(0, 999);
    connect(box, &QSpinBox::valueChanged, this, [this, value](int n) {
        if (m_showing)
            return;
        *value = n;
        numbersChanged();
    });
    m_counts.append({box, value});
    return box;
}

QDoubleSpinBox* LabelStockDialog::lengthBox(const QString& objectName) const
{
    return findChild<QDoubleSpinBox*>(objectName);
}

QSpinBox* LabelStockDialog::countBox(const QString& objectName) const
{
    return findChild<QSpinBox*>(objectName);
}

QString LabelStockDialog::problem() const
{
    return labelSheetProblem(m_page, withFirstLabelOnSheet(m_grid));
}

void LabelStockDialog::chooseStock(int index)
{
    // Index labelStocks().size() is "Personalizada".
    if (index < 0 || index >= labelStocks().size())
        return; // a custom stock keeps the numbers it has
    const LabelStock& stock = labelStocks()[index];
    // Fill order and first label are the clerk's choices, kept across a change of stock.
    const FillOrder order = m_grid.order;
    const int startAt = m_grid.startAt;
    m_page = stock.pageSize;
    m_pageWidth = m_page.width();
    m_pageHeight = m_page.height();
    m_grid = stock.grid;
    m_grid.order = order;
    m_grid.startAt = startAt;
    showValues();
}

void LabelStockDialog::choosePaper(int index)
{
    // "Otro tamaño" is past the list; the width and height boxes give that size.
    if (index < 0 || index >= designer::paperSizes().size())
        return; // another size: typed in the boxes
    // The chosen paper takes the orientation already selected.
    m_page =
        designer::oriented(designer::paperSizes()[index].size, m_orientation->currentIndex() == 1);
    m_pageWidth = m_page.width();
    m_pageHeight = m_page.height();
    showValues();
}

void LabelStockDialog::turn(int orientation)
{
    // Index 1 is landscape; oriented sets the page to that orientation.
    m_page = designer::oriented(m_page, orientation == 1);
    m_pageWidth = m_page.width();
    m_pageHeight = m_page.height();
    showValues();
}

void LabelStockDialog::showValues()
{
    m_showing = true;
    // Lengths go back to millimetres for display.
    for (const auto& [box, value] : m_lengths)
        box->setValue(*value / 10.0);
    for (const auto& [box, value] : m_counts)
        box->setValue(*value);
    m_order->setCurrentIndex(m_grid.order == FillOrder::DownThenAcross ? 1 : 0);
    m_showing = false;
    // One derivation after all boxes are set, rather than one per box.
    numbersChanged();
}

void LabelStockDialog::numbersChanged()
{
    // The boxes write the width and height fields, so the page is rebuilt from them here.
    m_page = QSizeF(m_pageWidth, m_pageHeight);
    const LabelStock* stock = designer::matchingStock(m_page, m_grid);
    // A grid matching no stock keeps an empty stock id.
    m_grid.stock = stock ? stock->id : QString();
    // The index is the matching stock's offset into labelStocks(); no match selects the last item,
    // "Personalizada".
    m_stock->setCurrentIndex(stock ? int(stock - labelStocks().constData()) : m_stock->count() - 1);
    const designer::PaperSize* paper = designer::findPaper(m_page);
    m_paper->setCurrentIndex(paper ? int(paper - designer::paperSizes().constData())
                                   : m_paper->count() - 1);
    // The orientation box follows the page's shape, whichever way it was entered.
    m_orientation->setCurrentIndex(designer::isLandscape(m_page) ? 1 : 0);
    m_drawing->setSheet(m_page, withFirstLabelOnSheet(m_grid));
    m_problem->setText(problem());
}

void LabelStockDialog::accept()
{
    // The same check shown under the fields; with a problem the clerk is told and the dialog stays
    // open.
    const QString why = problem();
    if (!why.isEmpty()) {
        m_messages.error(why, kTitle);
        return;
    }
    // The grid handed back already has its first label on the sheet.
    m_grid = withFirstLabelOnSheet(m_grid);
    QDialog::accept();
}

} // namespace engine::ui
