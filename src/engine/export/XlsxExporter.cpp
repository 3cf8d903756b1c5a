#include "engine/export/XlsxExporter.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace engine {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxTextLength = 32767;

// A number as a report prints it: optional sign or parentheses, optional
// dollar sign, thousands separated by commas, decimals after a point.
const QRegularExpression& formattedNumber()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(?<sign>[-+(]?)\\s*\\$?\\s*(?<whole>\\d{1,3}(?<groups>(,\\d{3})+)|\\d+)"
        "(\\.(?<decimals>\\d+))?\\s*\\)?\\s*$"));
    return pattern;
}

// The Excel number format that shows a number as the report formatted it:
// as many decimals, and thousands separators when the report used them.
QString numberFormatLike(const QString& text)
{
    const QRegularExpressionMatch match = formattedNumber().match(text);
    if (!match.hasMatch())
        return {};
    const bool thousands = !match.captured(u"groups").isEmpty();
    const qsizetype decimals = std::min<qsizetype>(match.captured(u"decimals").size(), 10);
    QString format = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return (thousands || decimals > 0) ? format : QString();
}

// The value of a text that shows a formatted number ("1,227.50", "(30.00)").
bool parseFormattedNumber(const QString& text, double* number)
{
    const QRegularExpressionMatch match = formattedNumber().match(text);
    if (!match.hasMatch())
        return false;
    QString digits = match.captured(u"whole").remove(QLatin1Char(','));
    if (match.hasCaptured(u"decimals"))
        digits += QLatin1Char('.') + match.captured(u"decimals");
    bool ok = false;
    *number = digits.toDouble(&ok);
    const QString sign = match.captured(u"sign");
    if (sign == QLatin1String("-") || sign == QLatin1String("("))
        *number = -*number;
    return ok;
}

QDate dateOf(const Cell& cell)
{
    const QVariant& value = cell.value;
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
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return false;
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

} // namespace

XlsxExporter::XlsxExporter(QString path) : m_path(std::move(path)) {}

XlsxExporter::~XlsxExporter()
{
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
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}

bool XlsxExporter::begin(const ReportInfo& info, QString* error)
{
    discard();
    // Claim a temporary name beside the target now: this proves the folder is
    // writable before the report runs, and the final rename stays on one disk.
    QTemporaryFile claim(QFileInfo(m_path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    claim.setAutoRemove(false);
    if (!claim.open()) {
        if (error)
            *error = exporting::cannotCreateMessage(m_path, claim.errorString());
        return false;
    }
    m_temporary = claim.fileName();
    claim.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray name = QFile::encodeName(m_temporary);
    m_workbook = workbook_new_opt(name.constData(), &options);
    if (!m_workbook) {
        if (error)
            *error =
                exporting::cannotCreateMessage(m_path, QStringLiteral("Memoria insuficiente."));
        discard();
        return false;
    }
    const QByteArray title = info.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    workbook_set_properties(m_workbook, &properties);
    addSheet();
    return true;
}

void XlsxExporter::addSheet()
{
    ++m_sheetCount;
    const QByteArray name = QStringLiteral("Hoja%1").arg(m_sheetCount).toUtf8();
    m_sheet = workbook_add_worksheet(m_workbook, name.constData());
    m_row = 0;
    m_widthsSet = false;
}

bool XlsxExporter::startRow()
{
    if (!m_sheet)
        return false;
    if (m_row < kMaxRows)
        return true;
    addSheet();
    if (!m_header.cells.isEmpty())
        writeRow(m_header);
    return true;
}

void XlsxExporter::page(const Page& page)
{
    (void)page;
}

void XlsxExporter::setColumnWidths(const QList<Cell>& cells)
{
    if (m_widthsSet)
        return;
    m_widthsSet = true;
    for (int column = 0; column < std::min<int>(cells.size(), kMaxColumns); ++column) {
        // Excel measures columns in characters of its default font, about 1.9 mm.
        const double width = cells[column].width > 0.0 ? cells[column].width / 19.0 : 12.0;
        worksheet_set_column(m_sheet, column, column, std::clamp(width, 4.0, 80.0), nullptr);
    }
}

void XlsxExporter::row(const Row& row)
{
    if (!m_workbook || row.cells.isEmpty() || !m_headers.accept(row) || !startRow())
        return;
    writeRow(row);
}

void XlsxExporter::writeRow(const Row& row)
{
    const Style style = row.kind == Row::Kind::Header  ? Style::Header
                        : row.kind == Row::Kind::Total ? Style::Total
                                                       : Style::Data;
    if (style == Style::Header) {
        if (&row != &m_header)
            m_header = row;
        if (m_row == 0)
            worksheet_freeze_panes(m_sheet, 1, 0);
    }
    setColumnWidths(row.cells);
    for (int column = 0; column < std::min<int>(row.cells.size(), kMaxColumns); ++column)
        writeCell(column, row.cells[column], style);
    ++m_row;
}

void XlsxExporter::label(const Label& label)
{
    if (!m_workbook || !startRow())
        return;
    const QStringList texts = exporting::labelTexts(label);
    if (!m_widthsSet) {
        m_widthsSet = true;
        worksheet_set_column(m_sheet, 0,
                             std::min<int>(std::max<int>(texts.size(), 1), kMaxColumns) - 1, 25.0,
                             nullptr);
    }
    for (int column = 0; column < std::min<int>(texts.size(), kMaxColumns); ++column)
        writeText(column, texts[column], Style::Data);
    ++m_row;
}

void XlsxExporter::writeCell(int column, const Cell& cell, Style style)
{
    lxw_error result = LXW_NO_ERROR;
    double number = 0.0;
    // A total's cells come as the texts printed; a sum reads better as a number.
    const bool printedNumber = style == Style::Total && cell.type == ValueType::Text &&
                               parseFormattedNumber(cell.text, &number);
    if ((cell.type == ValueType::Number && style != Style::Header) || printedNumber) {
        if (printedNumber || numberOf(cell, &number)) {
            result = worksheet_write_number(m_sheet, m_row, column, number,
                                            format(style, numberFormatLike(cell.text)));
            if (result != LXW_NO_ERROR && m_writeError.isEmpty())
                m_writeError = QString::fromUtf8(lxw_strerror(result));
            return;
        }
    } else if (cell.type == ValueType::Date && style != Style::Header) {
        const QDate date = dateOf(cell);
        // Excel's calendar starts in 1900; older dates stay text.
        if (date.isValid() && date.year() >= 1900 && date.year() <= 9999) {
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
            result = worksheet_write_datetime(m_sheet, m_row, column, &when,
                                              format(style, QStringLiteral("dd/mm/yyyy")));
            if (result != LXW_NO_ERROR && m_writeError.isEmpty())
                m_writeError = QString::fromUtf8(lxw_strerror(result));
            return;
        }
    }
    writeText(column, cell.text, style);
}

void XlsxExporter::writeText(int column, const QString& text, Style style)
{
    if (text.isEmpty()) {
        if (style != Style::Data) // keep the header's and total's borders continuous
            worksheet_write_blank(m_sheet, m_row, column, format(style, {}));
        return;
    }
    const QByteArray utf8 = text.left(kMaxTextLength).toUtf8();
    const lxw_error result =
        worksheet_write_string(m_sheet, m_row, column, utf8.constData(), format(style, {}));
    if (result != LXW_NO_ERROR && m_writeError.isEmpty())
        m_writeError = QString::fromUtf8(lxw_strerror(result));
}

lxw_format* XlsxExporter::format(Style style, const QString& numberFormat)
{
    if (style == Style::Data && numberFormat.isEmpty())
        return nullptr;
    const QString key = QString::number(static_cast<int>(style)) + QLatin1Char('|') + numberFormat;
    if (lxw_format* known = m_formats.value(key))
        return known;
    lxw_format* created = workbook_add_format(m_workbook);
    if (!numberFormat.isEmpty())
        format_set_num_format(created, numberFormat.toUtf8().constData());
    if (style == Style::Header) {
        format_set_bold(created);
        format_set_bg_color(created, 0xE8E8E8);
        format_set_bottom(created, LXW_BORDER_THIN);
    } else if (style == Style::Total) {
        format_set_bold(created);
        format_set_top(created, LXW_BORDER_MEDIUM);
    }
    m_formats.insert(key, created);
    return created;
}

bool XlsxExporter::end(QString* error)
{
    if (!m_workbook) {
        if (error)
            *error =
                exporting::cannotWriteMessage(m_path, QStringLiteral("El informe no se inició."));
        return false;
    }
    // The claimed name was created private to this user; removed now, the
    // library creates the file afresh with the permissions any new file gets.
    QFile::remove(m_temporary);
    const lxw_error result = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    QString reason;
    if (result != LXW_NO_ERROR)
        reason = QString::fromUtf8(lxw_strerror(result));
    else if (!m_writeError.isEmpty())
        reason = m_writeError;
    else if (QFile::exists(m_path) &&
             !QFile::setPermissions(m_temporary, QFile::permissions(m_path)))
        reason = QStringLiteral("No se pudieron copiar los permisos del archivo anterior.");
    else if (exporting::replaceFile(m_temporary, m_path, &reason))
        m_temporary.clear();
    if (!reason.isEmpty()) {
        discard();
        if (error)
            *error = exporting::cannotWriteMessage(m_path, reason);
        return false;
    }
    return true;
}

} // namespace engine
