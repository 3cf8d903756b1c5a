/*
 * A company selection dialog showing a read-only table with single-row selection, filled from
 * CompanySelection, with Entrar and Salir buttons. The constructor builds the widgets, then
 * InitialWnd has the selection load its rows and copies them into the table. Entrar passes the
 * current row and the working folder to CompanySelection::ClickEntrar. Only when that succeeds
 * does the dialog accept and open the next window, which is the modal main window unless a
 * replacement was set.
 */
#include "windows/ui/oSelEmp.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "report/AppContext.h"
#include "windows/ui/TForm1.h"

namespace windows::ui {

namespace {

// Rows separated by light-grey lines, no column lines.
class RowDividerDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the normal item, then a light-grey line along its bottom edge to stand in for the
    // grid, which is turned off.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xd3, 0xd3, 0xd3));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// Null values become empty text.
QString shown(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

oSelEmp::oSelEmp(report::AppContext& context, QWidget* parent)
    : Form(QStringLiteral("Seleccione la empresa"), QSize(552, 292), SystemMenu::Hidden, parent),
      m_context(context), m_selection(context)
{
    // CreateForm must run first because InitialWnd fills BrwEmpresas.
    CreateForm();
    InitialWnd();
}

void oSelEmp::CreateForm()
{
    BrwEmpresas = new QTableWidget(this);
    BrwEmpresas->setGeometry(16, 16, 518, 210);
    BrwEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    BrwEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    BrwEmpresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BrwEmpresas->setShowGrid(false);
    BrwEmpresas->setItemDelegate(new RowDividerDelegate(BrwEmpresas));
    BrwEmpresas->verticalHeader()->hide();
    BrwEmpresas->verticalHeader()->setDefaultSectionSize(18);
    BrwEmpresas->horizontalHeader()->setHighlightSections(false);
    BrwEmpresas->setWordWrap(false);

    oBtnok = bitmapButton(this, {104, 244, 154, 34}, QStringLiteral("Entrar"),
                          QLatin1String(kIconCorrecto));
    oBtnSalir =
        bitmapButton(this, {320, 244, 154, 34}, QStringLiteral("Salir"), QLatin1String(kIconError));
    connect(oBtnok, &QPushButton::clicked, this, &oSelEmp::ClickEntrar);
    connect(oBtnSalir, &QPushButton::clicked, this, &oSelEmp::clicksalir);
}

void oSelEmp::InitialWnd()
{
    // The rows must be loaded before aEmpresas() is read.
    m_selection.InitialWnd();
    const QList<QVariantList>& rows = m_selection.aEmpresas();
    BrwEmpresas->setColumnCount(CompanySelection::kColumns);
    BrwEmpresas->setHorizontalHeaderLabels(CompanySelection::headings());
    BrwEmpresas->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; column < CompanySelection::kColumns; ++column) {
            // For a row shorter than kColumns, value() gives an invalid QVariant, which is null
            // and so shows as an empty cell.
            const QVariant value = rows.at(row).value(column);
            auto* item = new QTableWidgetItem(shown(value));
            // Column 0 and any non-null, non-string value are right-aligned; strings and empty
            // cells stay left.
            if (column == 0 || (value.typeId() != QMetaType::QString && !value.isNull()))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            BrwEmpresas->setItem(row, column, item);
        }
    }
    // Columns past the visible ones keep their data but are hidden.
    for (int column = CompanySelection::kVisibleColumns; column < CompanySelection::kColumns;
         ++column)
        BrwEmpresas->setColumnHidden(column, true);
    // One width per visible column; column 1's width is then overridden by the stretch below.
    const int widths[CompanySelection::kVisibleColumns] = {44, 258, 62, 56, 60};
    for (int column = 0; column < CompanySelection::kVisibleColumns; ++column)
        BrwEmpresas->setColumnWidth(column, widths[column]);
    // The name takes whatever width the grid has left.
    BrwEmpresas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // With a current row, Entrar works without a click; with no rows, currentRow stays -1.
    if (!rows.isEmpty())
        BrwEmpresas->setCurrentCell(0, 0);
    BrwEmpresas->setFocus();
}

void oSelEmp::ClickEntrar()
{
    // A refused selection leaves the dialog open.
    if (!m_selection.ClickEntrar(BrwEmpresas->currentRow(), QDir::currentPath()))
        return;
    // The dialog is accepted before the main window opens, and that window runs its own modal
    // loop.
    accept();
    openMainWindow();
}

void oSelEmp::clicksalir()
{
    reject();
}

void oSelEmp::openMainWindow()
{
    // A replacement set through setNextWindow is used instead of TForm1.
    if (m_nextWindow) {
        m_nextWindow();
        return;
    }
    // The window is modal and on the stack, so this returns only after it closes.
    TForm1 mainWindow(m_context);
    mainWindow.exec();
}

} // namespace windows::ui
