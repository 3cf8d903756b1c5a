/*
 * Holds the built-in sheet and card stocks, puts a stock into a layout, writes tenths of a
 * millimetre as millimetre text, and checks whether a sheet can carry a label grid. The check
 * reports only the first rule broken, in Spanish: sheet bounds, label size, counts, spacing, fit
 * across, fit down, then the start label. Every length is in tenths of a millimetre.
 */
#include "engine/LabelStocks.h"

namespace engine {

namespace {

// Takes its arguments in this order: page, label width and height, columns, rows, left and top
// margin, then gaps. grid.stock is set to the id, so a layout the stock is applied to records
// where its grid came from.
LabelStock stock(const char* id, const char* name, QSizeF page, double w, double h, int columns,
                 int rows, double left, double top, double gapX, double gapY)
{
    LabelStock s;
    s.id = QString::fromLatin1(id);
    s.name = QString::fromUtf8(name);
    s.pageSize = page;
    s.grid.labelWidth = w;
    s.grid.labelHeight = h;
    s.grid.columns = columns;
    s.grid.rows = rows;
    s.grid.marginLeft = left;
    s.grid.marginTop = top;
    s.grid.gapX = gapX;
    s.grid.gapY = gapY;
    s.grid.stock = s.id;
    return s;
}

// In tenths of a millimetre: A4 is 210 × 297 mm, letter 215.9 × 279.4 mm, a card 85.6 × 54 mm.
const QSizeF kA4(2100.0, 2970.0);
const QSizeF kLetter(2159.0, 2794.0);
const QSizeF kCard(856.0, 540.0);

// Bounds a layout file accepts (see the file reader); a sheet the designer
// makes must load again.
constexpr double kMinPage = 100.0, kMaxPage = 100000.0;
constexpr double kMinLabel = 10.0;
constexpr double kMaxSpace = 10000.0;
constexpr int kMaxCount = 100;
constexpr double kTolerance = 0.5; // a twentieth of a millimetre of rounding

// "Las 3 columnas de 85.6 mm, con 10 mm entre ellas y 14.4 mm de margen
// izquierdo, ocupan 291.2 mm: no caben en los 210 mm de ancho de la hoja."
QString overflow(int count, double size, double gap, double margin, double used, double room,
                 bool across)
{
    // With a single column or row there is no gap to name, so count 1 takes the singular sentence.
    const QString side = across ? QStringLiteral("izquierdo") : QStringLiteral("superior");
    const QString dimension = across ? QStringLiteral("ancho") : QStringLiteral("alto");
    if (count == 1)
        return QStringLiteral("%1 de %2 mm con %3 mm de margen %4 ocupa %5 mm: no cabe en los "
                              "%6 mm de %7 de la hoja.")
            .arg(across ? QStringLiteral("Una columna") : QStringLiteral("Una fila"),
                 millimetres(size), millimetres(margin), side, millimetres(used), millimetres(room),
                 dimension);
    return QStringLiteral("Las %1 %2 de %3 mm, con %4 mm entre ellas y %5 mm de margen %6, "
                          "ocupan %7 mm: no caben en los %8 mm de %9 de la hoja.")
        .arg(QString::number(count), across ? QStringLiteral("columnas") : QStringLiteral("filas"),
             millimetres(size), millimetres(gap), millimetres(margin), side, millimetres(used),
             millimetres(room), dimension);
}

} // namespace

// The list is built on the first call and lives for the process, so the pointers findLabelStock
// returns stay valid. Each entry fits its sheet. For example, A4-CR80-10 spans 144 + 2 × 856 + 100
// = 1956 of 2100 across and 55 + 5 × 540 + 4 × 40 = 2915 of 2970 down.
const QList<LabelStock>& labelStocks()
{
    // Card sheets are centred; label sheets follow the makers' published pitch.
    static const QList<LabelStock> stocks = {
        stock("CR80", "Credencial CR80 de 85.6 × 54 mm (impresora de tarjetas)", kCard, 856, 540, 1,
              1, 0, 0, 0, 0),
        stock("A4-CR80-10", "Hoja A4 con 10 credenciales de 85.6 × 54 mm (2 × 5)", kA4, 856, 540, 2,
              5, 144, 55, 100, 40),
        stock("CARTA-CR80-10", "Hoja carta con 10 credenciales de 85.6 × 54 mm (2 × 5)", kLetter,
              856, 540, 2, 5, 173.5, 47, 100, 0),
        stock("CARTA-CR80-8", "Hoja carta con 8 credenciales de 85.6 × 54 mm (2 × 4)", kLetter, 856,
              540, 2, 4, 173.5, 167, 100, 100),
        stock("L7163", "Hoja A4 con 14 etiquetas de 99.1 × 38.1 mm (2 × 7)", kA4, 991, 381, 2, 7,
              46.5, 151.5, 25, 0),
        stock("L7160", "Hoja A4 con 21 etiquetas de 63.5 × 38.1 mm (3 × 7)", kA4, 635, 381, 3, 7,
              72, 151.5, 25, 0),
        stock("5160", "Hoja carta con 30 etiquetas de 66.7 × 25.4 mm (3 × 10)", kLetter, 667, 254,
              3, 10, 48, 127, 31, 0),
        stock("5163", "Hoja carta con 10 etiquetas de 101.6 × 50.8 mm (2 × 5)", kLetter, 1016, 508,
              2, 5, 40, 127, 48, 0),
    };
    return stocks;
}

const LabelStock* findLabelStock(const QString& id)
{
    // Ids match without regard to case ("l7163" finds L7163), and the first match wins.
    for (const LabelStock& s : labelStocks())
        if (s.id.compare(id, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void applyLabelStock(Layout& layout, const LabelStock& stock)
{
    // The fill order and start label survive the change of stock. The start label is clamped to
    // the new sheet: label 12 stays 12 on L7160 (21 labels) and becomes 10 on 5163 (10 labels).
    const int startAt = layout.labels.startAt;
    const FillOrder order = layout.labels.order;
    layout.pageSize = stock.pageSize;
    layout.labels = stock.grid;
    layout.labels.order = order;
    layout.labels.startAt = qBound(1, startAt, stock.grid.perPage());
}

QString millimetres(double tenths)
{
    // Two decimals, then trailing zeros and a bare point are cut: 856 gives "85.60" and then
    // "85.6"; 540 gives "54.00" and then "54". A tiny negative such as -0.04 rounds to "-0.00" and
    // ends as "-0", which is turned into "0".
    QString text = QString::number(tenths / 10.0, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString labelSheetProblem(const QSizeF& page, const LabelGrid& g)
{
    // The test is a negated conjunction, so a NaN size fails it as well, since every comparison
    // with NaN is false.
    if (!(page.width() >= kMinPage && page.height() >= kMinPage && page.width() <= kMaxPage &&
          page.height() <= kMaxPage))
        return QStringLiteral("La hoja debe medir entre %1 y %2 mm por lado.")
            .arg(millimetres(kMinPage), millimetres(kMaxPage));
    if (!(g.labelWidth >= kMinLabel && g.labelHeight >= kMinLabel))
        return QStringLiteral("La etiqueta debe medir al menos %1 mm de ancho y de alto.")
            .arg(millimetres(kMinLabel));
    if (g.columns < 1 || g.rows < 1 || g.columns > kMaxCount || g.rows > kMaxCount)
        return QStringLiteral("Las columnas y las filas deben ser de 1 a %1.").arg(kMaxCount);
    // Each gap and margin must lie in 0 to 10000; NaN is refused here for the same reason.
    for (double space : {g.gapX, g.gapY, g.marginLeft, g.marginTop})
        if (!(space >= 0.0 && space <= kMaxSpace))
            return QStringLiteral("Las separaciones y los márgenes deben ser de 0 a %1 mm.")
                .arg(millimetres(kMaxSpace));

    // Only the left margin counts; there is no right margin. For L7160: 72 + 3 × 635 + 2 × 25 =
    // 2027 ≤ 2100.
    const double across = g.marginLeft + g.columns * g.labelWidth + (g.columns - 1) * g.gapX;
    // kTolerance lets rounded figures pass: a total of 2100.4 still fits a sheet 2100 wide.
    if (across > page.width() + kTolerance)
        return overflow(g.columns, g.labelWidth, g.gapX, g.marginLeft, across, page.width(), true);
    const double down = g.marginTop + g.rows * g.labelHeight + (g.rows - 1) * g.gapY;
    if (down > page.height() + kTolerance)
        return overflow(g.rows, g.labelHeight, g.gapY, g.marginTop, down, page.height(), false);
    // This runs after the counts are known to be 1 to 100, so perPage() is between 1 and 10000
    // here.
    if (g.startAt < 1 || g.startAt > g.perPage())
        return QStringLiteral("La hoja tiene %1 etiquetas: la primera que se imprime debe ser "
                              "de la 1 a la %1.")
            .arg(g.perPage());
    // An empty string means the sheet can carry the grid.
    return {};
}

} // namespace engine
