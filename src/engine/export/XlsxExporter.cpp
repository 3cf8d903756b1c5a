/*
 * Writes report rows and labels into an .xlsx workbook through libxlsxwriter, building it under a
 * temporary name beside the target and replacing the target only when every step succeeded.
 * begin() claims the temporary name, opens the workbook in constant-memory mode and adds the first
 * sheet. heading(), row() and label() then append cells strictly downwards through m_row, opening
 * a new sheet at the row limit. end() closes the workbook and moves it into place. Formats are
 * created once per key and cached for the workbook's life; write errors are remembered and
 * reported by end(), and discard() throws away a half-made workbook.
 */
#include "engine/export/XlsxExporter.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include "base/WholeFile.h"
#include "engine/export/BandLayout.h"
#include "engine/export/XlsxFormats.h"

namespace engine {

namespace {

// Excel's limits: rows per sheet, columns per sheet and characters per cell.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxTextLength = 32767;

QDate dateOf(const Cell& cell)
{
    const QVariant& value = cell.value;
    // A typed date or date-time value wins; otherwise the printed text is read as day/month/year
    // and, failing that, the first ten characters of the value as ISO, which drops any time part.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    QDate date = QDate::fromString(cell.text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
    return date;
}

bool numberOf(const Cell& cell, double* number)
{
    const QVariant& value = cell.value;
    // Null, invalid and blank-text values give no number, so the cell is written as a date or text
    // instead.
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return false;
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

// "F" for the sixth column, "AA" for the 27th.
QString columnLetters(int column)
{
    QString letters;
    // Bijective base 26: index 26 gives n = 27, first 'A' from 26 % 26, then n = 1 gives another
    // 'A', so "AA".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

lxw_format_alignments horizontalAlignment(int alignment)
{
    if (alignment & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    if (alignment & Qt::AlignLeft)
        return LXW_ALIGN_LEFT;
    // No horizontal flag leaves Excel's default alignment.
    return LXW_ALIGN_NONE;
}

// libxlsxwriter takes 0 for "no colour": black has a number of its own.
lxw_color_t colourOf(const QColor& colour)
{
    const lxw_color_t rgb = colour.rgb() & 0xFFFFFF;
    // Alpha is masked off before the black check.
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

} // namespace

XlsxExporter::XlsxExporter(QString path) : m_path(std::move(path)) {}

XlsxExporter::~XlsxExporter()
{
    // A workbook never ended is closed and its temporary file removed, so nothing is left beside
    // the target.
    discard();
}

void XlsxExporter::discard()
{
    if (m_workbook) {
        // The library has no way to drop a workbook unwritten: write it to the
        // temporary name and remove that.
        workbook_close(m_workbook);
        m_workbook = nullptr;
    }
    if (!m_temporary.isEmpty()) {
        // This runs after the close above, since closing writes the very file that is to go.
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}

bool XlsxExporter::begin(const ReportInfo& info, QString* error)
{
    // A second begin() first drops whatever the previous one left.
    discard();
    m_info = info;
    // Claim a temporary name beside the target now: this proves the folder is
    // writable before the report runs, and the final rename stays on one disk.
    QTemporaryFile claim(QFileInfo(m_path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    // The file must outlive close(): its name is where the workbook is written.
    claim.setAutoRemove(false);
    if (!claim.open()) {
        if (error)
            *error = exporting::cannotCreateMessage(m_path, claim.errorString());
        return false;
    }
    m_temporary = claim.fileName();
    claim.close();

    lxw_workbook_options options{};
    // In constant-memory mode the library writes each row out once the next one starts, so cells
    // must come row by row in order; m_row only ever grows.
    options.constant_memory = LXW_TRUE;
    // ZIP64 lets the archive grow past the 4 GB limit of plain ZIP for very large exports.
    options.use_zip64 = LXW_TRUE;
    const QByteArray name = QFile::encodeName(m_temporary);
    m_workbook = workbook_new_opt(name.constData(), &options);
    if (!m_workbook) {
        if (error)
            *error =
                exporting::cannotCreateMessage(m_path, QStringLiteral("Memoria insuficiente."));
        // discard() removes the temporary file claimed above.
        discard();
        return false;
    }
    const QByteArray title = info.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(m_workbook, &properties);
    addSheet();
    // Label projects send no header rows, so one is built from the column titles; writeHeaderRow()
    // also keeps it as m_header for later sheets.
    if (info.projectType == ProjectType::Label) {
        // What the labels show names the columns of their rows.
        Row header;
        header.kind = Row::Kind::Header;
        for (const ColumnInfo& column : info.columns) {
            Cell cell;
            cell.text = column.title;
            cell.value = column.title;
            header.cells << cell;
        }
        writeHeaderRow(header);
    }
    return true;
}

void XlsxExporter::addSheet()
{
    ++m_sheetCount;
    // Example: the third sheet gets " (3)", four characters, so the title is cut to 27 and the
    // name stays within Excel's 31.
    const QString suffix =
        m_sheetCount == 1 ? QString() : QStringLiteral(" (%1)").arg(m_sheetCount);
    const QByteArray name =
        (xlsxformats::sheetName(m_info.title).left(31 - suffix.size()) + suffix).toUtf8();
    m_sheet = workbook_add_worksheet(m_workbook, name.constData());
    // Row position, data range and group starts are per sheet, since the sum formulas refer only
    // to their own sheet.
    m_row = 0;
    m_firstDataRow = -1;
    m_lastDataRow = -1;
    m_groupStarts.clear();
    setColumnWidths();
    // Printed from the spreadsheet, the columns fit the paper's width as they
    // do on the report's page.
    worksheet_fit_to_pages(m_sheet, 1, 0);
    if (m_info.pageSize.width() > m_info.pageSize.height())
        worksheet_set_landscape(m_sheet);
}

bool XlsxExporter::startRow()
{
    if (!m_sheet)
        return false;
    // Row indices run from 0 to kMaxRows - 1; beyond that a new sheet opens and the last header is
    // repeated on it.
    if (m_row < kMaxRows)
        return true;
    addSheet();
    if (!m_header.cells.isEmpty())
        writeHeaderRow(m_header);
    return true;
}

// Pages carry nothing this exporter uses: its content comes from rows, labels and the heading.
void XlsxExporter::page(const Page& page)
{
    (void)page;
}

void XlsxExporter::setColumnWidths()
{
    for (int column = 0; column < std::min<int>(m_info.columns.size(), kMaxColumns); ++column) {
        // Excel measures columns in characters of its default font, about 1.9 mm.
        const double tenths = m_info.columns[column].width;
        // A column 380 tenths wide becomes 20 characters; an unset width gives 12, and every width
        // is kept between 4 and 80.
        const double width = tenths > 0.0 ? tenths / 19.0 : 12.0;
        worksheet_set_column(m_sheet, column, column, std::clamp(width, 4.0, 80.0), nullptr);
    }
}

void XlsxExporter::heading(const Heading& heading)
{
    // The page header once, above the table, each text in the column it
    // stands over on the page.
    if (!m_workbook || m_headingDone || m_row > 0)
        return;
    m_headingDone = true;
    const QList<QList<DrawItem>> lines = exporting::headingLines(heading);
    for (const QList<DrawItem>& line : lines) {
        QHash<int, QString> texts;
        QHash<int, TextStyle> styles;
        double tallest = 0.0;
        for (const DrawItem& item : line) {
            // Without column information everything goes to column A; a column past the limit
            // falls into the last one.
            const int column =
                m_info.columns.isEmpty()
                    ? 0
                    : std::min(exporting::columnOf(m_info.columns, item), kMaxColumns - 1);
            QString& text = texts[column];
            // Texts over the same column share one cell, joined by two spaces; the first text's
            // style is kept for the cell.
            text += (text.isEmpty() ? QString() : QStringLiteral("  ")) + item.text;
            if (!styles.contains(column))
                styles.insert(column, item.style);
            tallest = std::max(tallest, item.style.pointSize);
        }
        // Height in points from the largest font, never under 15: 14 pt gives 20.3.
        worksheet_set_row(m_sheet, m_row, std::max(15.0, tallest * 1.45), nullptr);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QByteArray utf8 = it.value().left(kMaxTextLength).toUtf8();
            noteError(worksheet_write_string(m_sheet, m_row, it.key(), utf8.constData(),
                                             headingFormat(styles.value(it.key()))));
        }
        ++m_row;
    }
    if (!lines.isEmpty())
        ++m_row; // a blank row between the heading and the table
}

void XlsxExporter::row(const Row& row)
{
    // Empty rows, rows that m_headers rejects and rows with no sheet to take them are dropped.
    if (!m_workbook || row.cells.isEmpty() || !m_headers.accept(row) || !startRow())
        return;
    if (row.kind == Row::Kind::Header) {
        writeHeaderRow(row);
        return;
    }
    if (!exporting::isBand(row)) {
        writeRow(row);
        return;
    }
    // A band becomes several rows, each needing its own startRow(), which may open a new sheet
    // between them.
    const QList<Row> rows = exporting::bandRows(row, m_info.columns);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0 && !startRow())
            return;
        writeRow(rows[i]);
    }
}

void XlsxExporter::writeHeaderRow(const Row& row)
{
    // startRow() passes m_header itself when repeating it on a new sheet; only other rows are
    // copied in.
    if (&row != &m_header)
        m_header = row;
    if (m_firstDataRow < 0) { // the first header on the sheet stays in view and on paper
        worksheet_freeze_panes(m_sheet, m_row + 1, 0);
        worksheet_repeat_rows(m_sheet, m_row, m_row);
    }
    for (int column = 0; column < std::min<int>(row.cells.size(), kMaxColumns); ++column) {
        const Cell& cell = row.cells[column];
        // The column's own alignment wins over the cell's wherever the column is known.
        const int alignment =
            column < m_info.columns.size() ? m_info.columns[column].alignment : cell.alignment;
        const QByteArray utf8 = cell.text.left(kMaxTextLength).toUtf8();
        noteError(worksheet_write_string(m_sheet, m_row, column, utf8.constData(),
                                         format(Style::Header, {}, alignment)));
    }
    ++m_row;
    // The summed ranges begin on the row below this first header.
    if (m_firstDataRow < 0)
        m_firstDataRow = m_row;
}

void XlsxExporter::writeRow(const Row& row)
{
    const Style style = row.kind == Row::Kind::Total         ? Style::Total
                        : row.kind == Row::Kind::GroupFooter ? Style::Subtotal
                        : row.kind == Row::Kind::GroupHeader ? Style::Group
                                                             : Style::Data;
    // Where the sums of a group footer begin: at the first record after the
    // group's header.
    if (style == Style::Group && row.level > 0) {
        // Grown to the deepest level seen; levels count from 1, so level L is kept at index L - 1.
        m_groupStarts.resize(std::max<qsizetype>(m_groupStarts.size(), row.level));
        m_groupStarts[row.level - 1] = m_row + 1;
    }
    // Example: a level-1 group header on row 5 stores 6, so its footer sums from row 6; totals and
    // all other rows sum from the first data row.
    m_scopeStart = style == Style::Subtotal && row.level > 0 && row.level <= m_groupStarts.size()
                       ? m_groupStarts[row.level - 1]
                       : m_firstDataRow;
    for (int column = 0; column < std::min<int>(row.cells.size(), kMaxColumns); ++column)
        writeCell(column, row.cells[column], style);
    // Only data rows move the end of the summed range, so headers and footers never extend it.
    if (style == Style::Data)
        m_lastDataRow = m_row;
    ++m_row;
}

void XlsxExporter::label(const Label& label)
{
    // Each label becomes one data row, its cells in column order.
    if (!m_workbook || !startRow())
        return;
    for (int column = 0; column < std::min<int>(label.cells.size(), kMaxColumns); ++column)
        writeCell(column, label.cells[column], Style::Data);
    ++m_row;
}

QString XlsxExporter::columnNumberFormat(int column, const Cell& cell, Style style) const
{
    const QString pattern =
        column < m_info.columns.size() ? m_info.columns[column].format : QString();
    // For dates, a non-data cell with a format of its own uses it; every other date uses the
    // column's pattern.
    if (cell.type == ValueType::Date)
        return xlsxformats::dateFormat(style != Style::Data && !cell.format.isEmpty() ? cell.format
                                                                                      : pattern);
    // A data cell shows as its column says, whatever the value; a total as it
    // was printed ("$44,904.24"), or else as its column.
    if (style != Style::Data) {
        if (!cell.format.isEmpty())
            return cell.type == ValueType::Date ? xlsxformats::dateFormat(cell.format)
                                                : xlsxformats::numberFormat(cell.format);
        // The format is inferred from the printed text, so a total keeps its currency sign and
        // separators.
        const QString printed = xlsxformats::numberFormatLike(cell.text);
        if (!printed.isEmpty())
            return printed;
    }
    return xlsxformats::numberFormat(pattern);
}

lxw_format* XlsxExporter::dataFormat(int column, const Cell& cell)
{
    // Worked out once per column: every row of a listing asks again.
    const int key = column * 2 + (cell.type == ValueType::Date ? 1 : 0);
    const auto known = m_dataFormats.constFind(key);
    if (known != m_dataFormats.constEnd())
        return *known;
    lxw_format* found = format(Style::Data, columnNumberFormat(column, cell, Style::Data));
    m_dataFormats.insert(key, found);
    return found;
}

void XlsxExporter::writeCell(int column, const Cell& cell, Style style)
{
    double number = 0.0;
    // Values that give no number fall through to the date and text branches below.
    if (cell.type == ValueType::Number && numberOf(cell, &number)) {
        lxw_format* shown = style == Style::Data
                                ? dataFormat(column, cell)
                                : format(style, columnNumberFormat(column, cell, style));
        // A sum over records that went on to further sheets stays a number.
        if (cell.summedColumn == column && style != Style::Data && m_scopeStart >= 0 &&
            m_lastDataRow >= m_scopeStart && m_sheetCount == 1)
            writeSum(column, cell, shown);
        else
            noteError(worksheet_write_number(m_sheet, m_row, column, number, shown));
        return;
    }
    if (cell.type == ValueType::Date) {
        const QDate date = dateOf(cell);
        // Excel's calendar starts in 1900; older dates stay text.
        if (date.isValid() && date.year() >= 1900 && date.year() <= 9999) {
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
            noteError(worksheet_write_datetime(
                m_sheet, m_row, column, &when,
                style == Style::Data ? dataFormat(column, cell)
                                     : format(style, columnNumberFormat(column, cell, style))));
            return;
        }
    }
    // Data cells take the sheet's default alignment; other rows keep the alignment they were
    // printed with.
    writeText(column, cell.text, style, style != Style::Data ? cell.alignment : 0);
}

void XlsxExporter::writeSum(int column, const Cell& cell, lxw_format* format)
{
    // SUBTOTAL leaves out other subtotals in its range, so a total over rows
    // that hold group sums still adds each record once.
    const QString letters = columnLetters(column);
    // Rows are counted from 0 here and from 1 in Excel: column 4 over rows 2 to 40 gives
    // =SUBTOTAL(9,E3:E41), where 9 selects a sum.
    const QByteArray formula = QStringLiteral("=SUBTOTAL(9,%1%2:%1%3)")
                                   .arg(letters)
                                   .arg(m_scopeStart + 1)
                                   .arg(m_lastDataRow + 1)
                                   .toUtf8();
    // The printed value is stored as the formula's result, shown until the spreadsheet
    // recalculates.
    noteError(worksheet_write_formula_num(m_sheet, m_row, column, formula.constData(), format,
                                          cell.value.toDouble()));
}

void XlsxExporter::writeText(int column, const QString& text, Style style, int alignment)
{
    if (text.isEmpty()) {
        if (style != Style::Data) // keep the header's and total's borders continuous
            worksheet_write_blank(m_sheet, m_row, column, format(style, {}));
        return;
    }
    // A band's text stands as on the page: a count on the left runs on to the
    // right, a caption before its value keeps to the value's side.
    const QByteArray utf8 = text.left(kMaxTextLength).toUtf8();
    noteError(worksheet_write_string(m_sheet, m_row, column, utf8.constData(),
                                     format(style, {}, alignment)));
}

void XlsxExporter::noteError(int result)
{
    // Only the first error is kept; end() reports it.
    if (result != LXW_NO_ERROR && m_writeError.isEmpty())
        m_writeError = QString::fromUtf8(lxw_strerror(lxw_error(result)));
}

lxw_format* XlsxExporter::format(Style style, const QString& numberFormat, int alignment)
{
    // Plain data cells use the default format, passed as a null pointer.
    if (style == Style::Data && numberFormat.isEmpty() && alignment == 0)
        return nullptr;
    // Formats are shared by style, alignment and number format, so a listing creates only a
    // handful however many rows it has.
    const QString key = QString::number(static_cast<int>(style)) + QLatin1Char('|') +
                        QString::number(alignment) + QLatin1Char('|') + numberFormat;
    if (lxw_format* known = m_formats.value(key))
        return known;
    // Formats belong to the workbook, which is why end() clears both caches when it closes.
    lxw_format* created = workbook_add_format(m_workbook);
    if (!numberFormat.isEmpty())
        format_set_num_format(created, numberFormat.toUtf8().constData());
    if (alignment != 0)
        format_set_align(created, horizontalAlignment(alignment));
    if (style == Style::Header) {
        const exporting::HeaderLook look = exporting::headerLook(m_info);
        format_set_bold(created);
        format_set_bg_color(created, colourOf(look.fill));
        format_set_font_color(created, colourOf(look.text));
        format_set_bottom(created, LXW_BORDER_THIN);
    } else if (style == Style::Total) {
        format_set_bold(created);
        format_set_top(created, LXW_BORDER_MEDIUM);
    } else if (style == Style::Subtotal) {
        format_set_bold(created);
        format_set_top(created, LXW_BORDER_THIN);
    } else if (style == Style::Group) {
        format_set_bold(created);
        format_set_bg_color(created, 0xF2F2F2);
    }
    m_formats.insert(key, created);
    return created;
}

lxw_format* XlsxExporter::headingFormat(const TextStyle& style)
{
    const QColor colour = style.color.isValid() ? style.color : QColor(Qt::black);
    // Every attribute that shapes the format is in the key; only the horizontal alignment bits
    // count, as vertical centring is set for all below.
    const QString key = QStringLiteral("heading|%1|%2|%3%4%5|%6|%7")
                            .arg(style.family)
                            .arg(style.pointSize)
                            .arg(style.bold)
                            .arg(style.italic)
                            .arg(style.underline)
                            .arg(colour.rgb())
                            .arg(style.alignment & Qt::AlignHorizontal_Mask);
    if (lxw_format* known = m_formats.value(key))
        return known;
    lxw_format* created = workbook_add_format(m_workbook);
    format_set_font_name(created, style.family.toUtf8().constData());
    format_set_font_size(created, style.pointSize);
    if (style.bold)
        format_set_bold(created);
    if (style.italic)
        format_set_italic(created);
    if (style.underline)
        format_set_underline(created, LXW_UNDERLINE_SINGLE);
    format_set_font_color(created, colourOf(colour));
    format_set_align(created, horizontalAlignment(style.alignment));
    // The library keeps horizontal and vertical alignment apart, so this call does not undo the
    // one above.
    format_set_align(created, LXW_ALIGN_VERTICAL_CENTER);
    m_formats.insert(key, created);
    return created;
}

bool XlsxExporter::end(QString* error)
{
    // end() without a successful begin() fails with a message.
    if (!m_workbook) {
        if (error)
            *error =
                exporting::cannotWriteMessage(m_path, QStringLiteral("El informe no se inició."));
        return false;
    }
    // The claimed name was created private to this user; removed now, the
    // library creates the file afresh with the permissions any new file gets.
    QFile::remove(m_temporary);
    // Closing writes the whole workbook now; errors noted while writing cells are checked only
    // after it.
    const lxw_error result = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    m_dataFormats.clear();
    QString failure; // the whole message
    // The first failure wins: the close, then any noted write error, then copying an existing
    // target's permissions onto the new file, then the replacement itself, whose message goes into
    // failure.
    if (result != LXW_NO_ERROR)
        failure = exporting::cannotWriteMessage(m_path, QString::fromUtf8(lxw_strerror(result)));
    else if (!m_writeError.isEmpty())
        failure = exporting::cannotWriteMessage(m_path, m_writeError);
    else if (QFile::exists(m_path) &&
             !QFile::setPermissions(m_temporary, QFile::permissions(m_path)))
        failure = exporting::cannotWriteMessage(
            m_path, QStringLiteral("No se pudieron copiar los permisos del archivo anterior."));
    else if (base::wholefile::replace(m_temporary, m_path, &failure))
        m_temporary.clear();
    // On failure m_temporary is still set, so discard() removes the new file; after a successful
    // replace it was cleared and nothing is removed.
    if (!failure.isEmpty()) {
        discard();
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

} // namespace engine
