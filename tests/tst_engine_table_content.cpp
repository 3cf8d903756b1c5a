/*
 * Tests the helpers that turn paginated layout content into table and spreadsheet output.
 * exporting::bandRows places a footer band's texts into a three-column grid, and
 * tablecontent::summedColumn finds which column a plain Sum expression adds up.
 * exporting::cellSpans merges empty cells of total rows, tablecontent::shortName strips group
 * prefixes, and xlsxformats converts patterns and titles into spreadsheet number formats and sheet
 * names. The helpers build cells the way the paginator sends them and describe each row as a
 * compact string, so every data row states its input and expected result on one line.
 */
#include <QtTest>

#include "engine/TableContent.h"
#include "engine/export/BandLayout.h"
#include "engine/export/ExportSupport.h"
#include "engine/export/XlsxFormats.h"

using namespace engine;

namespace {

// Three columns: Nombre 100-700, Centro 700-1300, Cuota 1300-1900 (right).
QList<ColumnInfo> columns()
{
    QList<ColumnInfo> list;
    for (int i = 0; i < 3; ++i) {
        ColumnInfo column;
        // Left edges are 100 + 600 * i, giving 100, 700 and 1300, and only the third column is
        // right-aligned.
        column.left = 100 + 600 * i;
        column.width = 600;
        column.alignment = i == 2 ? Qt::AlignRight : Qt::AlignLeft;
        list << column;
    }
    return list;
}

// A band text as the paginator sends it: where it stands, its caption and
// typed value when it is one value after a caption, the column it sums.
Cell bandText(double left, double width, int alignment, const QString& caption, const Value& value,
              int summedColumn = -1)
{
    Cell cell;
    cell.left = left;
    cell.width = width;
    cell.alignment = alignment;
    cell.caption = caption;
    // The text holds caption and value together, for example "Suma: " + "1500" gives "Suma: 1500".
    // bandRows is expected to split them back into "Suma:" and "1500".
    cell.text = caption + value.toText();
    cell.type = value.valueType();
    // Only numbers keep a numeric QVariant; every other value carries the full text, caption
    // included.
    cell.value = value.type == Value::Type::Number ? QVariant(value.number) : QVariant(cell.text);
    cell.summedColumn = summedColumn;
    return cell;
}

Cell plain(double left, double width, int alignment, const QString& text)
{
    // The cell's type is whatever Value::fromText gives for the text, and there is no caption or
    // summed column.
    return bandText(left, width, alignment, QString(), Value::fromText(text));
}

// A row as "cell|cell|...": a number cell ends in "#", a column sum in "#Σ".
QString describe(const Row& row)
{
    QStringList cells;
    for (const Cell& cell : row.cells) {
        // Empty cells show as nothing between the bars, so "||1500#Σ" means the first two cells
        // are empty.
        QString d = cell.text;
        if (cell.type == ValueType::Number)
            d += QStringLiteral("#") + (cell.summedColumn >= 0 ? QStringLiteral("Σ") : QString());
        cells << d;
    }
    return cells.join(u'|');
}

// Builds rows of bare texts for the span tests, right-aligning the listed indexes and setting no
// value types.
Row textRow(Row::Kind kind, const QStringList& texts, const QList<int>& rightAligned = {})
{
    Row row;
    row.kind = kind;
    for (int i = 0; i < texts.size(); ++i) {
        Cell cell;
        cell.text = texts[i];
        cell.alignment = rightAligned.contains(i) ? Qt::AlignRight : Qt::AlignLeft;
        row.cells << cell;
    }
    return row;
}

} // namespace

// Needed so QList<Cell> can be used as a QTest data column.
Q_DECLARE_METATYPE(QList<Cell>)

class TestEngineTableContent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void totalsUnderColumns_data();
    void totalsUnderColumns();
    void plainColumnSums_data();
    void plainColumnSums();
    void spansOfTotalRows_data();
    void spansOfTotalRows();
    void shortNames_data();
    void shortNames();
    void spreadsheetFormats_data();
    void spreadsheetFormats();
    void sheetNames_data();
    void sheetNames();
};

void TestEngineTableContent::totalsUnderColumns_data()
{
    QTest::addColumn<QList<Cell>>("texts");
    QTest::addColumn<QStringList>("rows");
    const Value sum = Value::fromNumber(1500);
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;

    // The count starts at 100, so it goes whole into column 0. The sum has summedColumn 2, so its
    // value goes under column 2 marked Σ, and its caption, trimmed to "Suma:", takes the cell just
    // before it.
    QTest::newRow("count at the left, sum under its column")
        << QList<Cell>{bandText(100, 900, left, "Total de empleados: ", Value::fromNumber(3)),
                       bandText(1000, 900, right, "Suma: ", sum, 2)}
        << QStringList{"Total de empleados: 3|Suma:|1500#Σ"};
    // Although the text starts at 100, summedColumn decides the place: the value goes in column 2,
    // the caption in column 1, and column 0 stays empty.
    QTest::newRow("a sum stands under its column wherever the text starts")
        << QList<Cell>{bandText(100, 600, left, "Suma: ", sum, 2)} << QStringList{"|Suma:|1500#Σ"};
    QTest::newRow("a sum alone") << QList<Cell>{bandText(1300, 600, right, QString(), sum, 2)}
                                 << QStringList{"||1500#Σ"};
    // The text ends at 100 + 1150 = 1250, inside the Centro column (700 to 1300), so the value
    // goes there and the caption into column 0. With no summed column, the number gets no Σ.
    QTest::newRow("right-aligned value of no column: where it ends")
        << QList<Cell>{bandText(100, 1150, right, "Promedio: ", Value::fromNumber(12.5))}
        << QStringList{"Promedio:|12.5#|"};
    // Summing column 0 leaves no cell before it for the caption, so the whole text stays together
    // as text, with no "#".
    QTest::newRow("caption with no column before its value: the whole text")
        << QList<Cell>{bandText(100, 500, left, "Nombres: ", Value::fromNumber(4), 0)}
        << QStringList{"Nombres: 4||"};
    // Texts that are not one value go to the column where they start: 700 lands in column 1 and
    // 1300 in column 2.
    QTest::newRow("texts that are not one value stay whole where they start")
        << QList<Cell>{plain(700, 600, left, "Fin del listado"),
                       plain(1300, 600, right, "Hoja 3 de 3")}
        << QStringList{"|Fin del listado|Hoja 3 de 3"};
    // A bare count keeps its Number type and sits where it starts, at 700 in column 1.
    QTest::newRow("a count alone is a number")
        << QList<Cell>{bandText(700, 300, left, QString(), Value::fromNumber(3))}
        << QStringList{"|3#|"};
    // "Revisado" starts at 150, but column 0 is already taken, so a second row is produced.
    QTest::newRow("texts whose cells are taken go to a row below")
        << QList<Cell>{bandText(100, 600, left, "Total: ", Value::fromNumber(3)),
                       bandText(1000, 900, right, "Suma: ", sum, 2),
                       plain(150, 500, left, "Revisado")}
        << QStringList{"Total: 3|Suma:|1500#Σ", "Revisado||"};
    QTest::newRow("sent out of order, placed left to right")
        << QList<Cell>{bandText(1000, 900, right, "Suma: ", sum, 2),
                       bandText(100, 600, left, "Total: ", Value::fromNumber(3))}
        << QStringList{"Total: 3|Suma:|1500#Σ"};
    // A text of blanks produces no rows, so the loop in the test runs zero times and the expected
    // list is empty.
    QTest::newRow("blank texts are left out")
        << QList<Cell>{plain(100, 600, left, "  ")} << QStringList{};
}

void TestEngineTableContent::totalsUnderColumns()
{
    QFETCH(QList<Cell>, texts);
    QFETCH(QStringList, rows);
    Row band;
    band.kind = Row::Kind::GroupFooter;
    band.level = 2;
    band.cells = texts;
    QStringList described;
    // Every produced row must keep the band's kind and level and have exactly one cell per column.
    for (const Row& row : exporting::bandRows(band, columns())) {
        QCOMPARE(row.kind, Row::Kind::GroupFooter);
        QCOMPARE(row.level, 2);
        QCOMPARE(row.cells.size(), 3);
        described << describe(row);
    }
    QCOMPARE(described, rows);
}

void TestEngineTableContent::plainColumnSums_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("column");
    // A caption before a single Sum still counts as a plain column sum.
    QTest::newRow("caption and sum") << "Suma: {Sum([Gen.22 Cuota])}" << 2;
    // A Format call wrapped around the Sum does not stop the match.
    QTest::newRow("formatted sum") << "{Format(Sum([Gen.22 Cuota]), \"$#,##0.00\")}" << 2;
    // Function names are matched in any case, and blanks inside the braces are ignored.
    QTest::newRow("any case, blanks") << "{ sum( [Gen.18 Centro] ) }" << 1;
    // A scope argument makes it not a column sum, so the result is -1, as it is for the other rows
    // below.
    QTest::newRow("with a scope: not the band's rows")
        << "{Sum([Gen.22 Cuota], \"Informe\")}" << -1;
    QTest::newRow("a field no column shows") << "{Sum([Gen.40 Bono])}" << -1;
    QTest::newRow("a sum in a calculation") << "{Sum([Gen.22 Cuota]) * 7}" << -1;
    QTest::newRow("text after the sum") << "{Sum([Gen.22 Cuota])} pesos" << -1;
    QTest::newRow("an average") << "{Avg([Gen.22 Cuota])}" << -1;
}

void TestEngineTableContent::plainColumnSums()
{
    QFETCH(QString, source);
    QFETCH(int, column);
    TableObject table;
    table.present = true;
    // The third expression is padded with blanks, so matching a Sum to a column has to ignore the
    // blanks around a column's expression.
    for (const char* expression : {"[Gen.03 Nombre]", "[Gen.18 Centro]", " [Gen.22 Cuota] "}) {
        TableColumn c;
        c.expression = QString::fromUtf8(expression);
        table.columns << c;
    }
    QCOMPARE(tablecontent::summedColumn(table, source), column);
}

void TestEngineTableContent::spansOfTotalRows_data()
{
    QTest::addColumn<Row>("row");
    // Each shown cell is listed as its index, the first grid cell it covers and how many cells it
    // covers.
    QTest::addColumn<QString>("spans"); // "cell:first+count" per shown cell
    QTest::newRow("text runs on, caption keeps a cell before it")
        << textRow(Row::Kind::Total, {"Total: 69", "", "", "", "Suma:", "$1.00"}, {4, 5})
        << "0:0+3 4:3+2 5:5+1";
    QTest::newRow("caption takes all the room there is")
        << textRow(Row::Kind::Total, {"", "", "Suma:", "$1.00"}, {2, 3}) << "2:0+3 3:3+1";
    QTest::newRow("left text up to the end")
        << textRow(Row::Kind::Total, {"Fin", "", ""}) << "0:0+3";
    QTest::newRow("empty cells before a left text stay")
        << textRow(Row::Kind::Total, {"", "Fin", ""}) << "0:0+1 1:1+2";
    QTest::newRow("data rows do not span")
        << textRow(Row::Kind::Data, {"Ana", "", ""}) << "0:0+1 1:1+1 2:2+1";
}

void TestEngineTableContent::spansOfTotalRows()
{
    QFETCH(Row, row);
    QFETCH(QString, spans);
    QStringList shown;
    for (const exporting::CellSpan& span : exporting::cellSpans(row))
        shown << QStringLiteral("%1:%2+%3").arg(span.cell).arg(span.first).arg(span.count);
    QCOMPARE(shown.join(u' '), spans);
}

void TestEngineTableContent::shortNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    // Everything up to the first dot is dropped, then the ordinal and its blank, so a dot later in
    // the label survives.
    QTest::newRow("group and ordinal") << "Empleado.05 Nombre"
                                       << "Nombre";
    QTest::newRow("dot in the label") << "Empleado.15 Foto (No. 2)"
                                      << "Foto (No. 2)";
    QTest::newRow("group only") << "Empresa.Nombre"
                                << "Nombre";
    QTest::newRow("no group") << "Nombre"
                              << "Nombre";
}

void TestEngineTableContent::shortNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QCOMPARE(tablecontent::shortName(name), shortName);
}

void TestEngineTableContent::spreadsheetFormats_data()
{
    // "number" uses numberFormat and "date" uses dateFormat. Any other kind, here "printed", uses
    // numberFormatLike, which derives a format from an already printed value.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("format");
    QTest::newRow("grouped") << "number"
                             << "#,##0.00"
                             << "#,##0.00";
    QTest::newRow("no pattern") << "number"
                                << ""
                                << "";
    QTest::newRow("currency: minus after the sign as the layout prints it")
        << "number"
        << "$#,##0.00"
        << "\"$\"#,##0.00;\"$\"-#,##0.00";
    QTest::newRow("percent is a literal, not x100") << "number"
                                                    << "0.0 %"
                                                    << "0.0\" %\"";
    QTest::newRow("date") << "date"
                          << "dd/mm/yyyy"
                          << "dd/mm/yyyy";
    QTest::newRow("date, months in capitals") << "date"
                                              << "dd-MM-yy"
                                              << "dd-mm-yy";
    QTest::newRow("date, words quoted") << "date"
                                        << "dd 'de' mmmm"
                                        << "dd\" de \"mmmm";
    QTest::newRow("date, none") << "date"
                                << ""
                                << "dd/mm/yyyy";
    QTest::newRow("as printed: currency") << "printed"
                                          << "$44,904.24"
                                          << "\"$\"#,##0.00;\"$\"-#,##0.00";
    QTest::newRow("as printed: grouped") << "printed"
                                         << "1,227.5"
                                         << "#,##0.0";
    QTest::newRow("as printed: plain") << "printed"
                                       << "69"
                                       << "";
    QTest::newRow("as printed: words") << "printed"
                                       << "Total"
                                       << "";
}

void TestEngineTableContent::spreadsheetFormats()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, format);
    if (kind == QLatin1String("number"))
        QCOMPARE(xlsxformats::numberFormat(input), format);
    else if (kind == QLatin1String("date"))
        QCOMPARE(xlsxformats::dateFormat(input), format);
    else
        QCOMPARE(xlsxformats::numberFormatLike(input), format);
}

void TestEngineTableContent::sheetNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("as it is") << "Listado de empleados"
                              << "Listado de empleados";
    QTest::newRow("forbidden marks") << "Altas [2026]: A/B*?"
                                     << "Altas 2026 A B";
    // The name is cut to 31 characters.
    QTest::newRow("too long") << QString(40, u'x') << QString(31, u'x');
    QTest::newRow("apostrophes at the ends") << "'Nómina'"
                                             << "Nómina";
    QTest::newRow("empty") << ""
                           << "Hoja";
}

void TestEngineTableContent::sheetNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(xlsxformats::sheetName(title), name);
}

QTEST_MAIN(TestEngineTableContent)
#include "tst_engine_table_content.moc"
