#include "engine/LabelStocks.h"

namespace engine {

namespace {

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

const QSizeF kA4(2100.0, 2970.0);
const QSizeF kLetter(2159.0, 2794.0);
const QSizeF kCard(856.0, 540.0);

} // namespace

const QList<LabelStock>& labelStocks()
{
    // Card sheets are centred; label sheets follow the makers' published pitch.
    static const QList<LabelStock> stocks = {
        stock("CR80", "Credencial CR80, 85.6 x 54 mm (impresora de tarjetas)", kCard, 856, 540, 1,
              1, 0, 0, 0, 0),
        stock("A4-CR80-10", "Hoja A4, 10 credenciales de 85.6 x 54 mm (2 x 5)", kA4, 856, 540, 2, 5,
              144, 55, 100, 40),
        stock("CARTA-CR80-8", "Hoja carta, 8 credenciales de 85.6 x 54 mm (2 x 4)", kLetter, 856,
              540, 2, 4, 173.5, 167, 100, 100),
        stock("L7163", "Hoja A4, 14 etiquetas de 99.1 x 38.1 mm (2 x 7)", kA4, 991, 381, 2, 7, 46.5,
              151.5, 25, 0),
        stock("L7160", "Hoja A4, 21 etiquetas de 63.5 x 38.1 mm (3 x 7)", kA4, 635, 381, 3, 7, 72,
              151.5, 25, 0),
        stock("5160", "Hoja carta, 30 etiquetas de 66.7 x 25.4 mm (3 x 10)", kLetter, 667, 254, 3,
              10, 48, 127, 31, 0),
        stock("5163", "Hoja carta, 10 etiquetas de 101.6 x 50.8 mm (2 x 5)", kLetter, 1016, 508, 2,
              5, 40, 127, 48, 0),
    };
    return stocks;
}

const LabelStock* findLabelStock(const QString& id)
{
    for (const LabelStock& s : labelStocks())
        if (s.id.compare(id, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void applyLabelStock(Layout& layout, const LabelStock& stock)
{
    const int startAt = layout.labels.startAt;
    const FillOrder order = layout.labels.order;
    layout.pageSize = stock.pageSize;
    layout.labels = stock.grid;
    layout.labels.order = order;
    layout.labels.startAt = qBound(1, startAt, stock.grid.perPage());
}

} // namespace engine
