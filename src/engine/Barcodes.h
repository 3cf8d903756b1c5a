#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

struct zint_symbol;

// The barcode kinds a layout can hold, and what each accepts. zint encodes and
// checks the data; the rules it enforces are told to the clerk in Spanish here,
// so that the designer and the printed page say the same thing.
namespace engine::barcode {

struct Symbology
{
    QString id;     // the layout file's word: CODE128, CODE39, QR, EAN13
    QString name;   // what the designer shows
    bool square;    // a two-dimensional symbol: kept square, no caption line
    QString sample; // data it always takes, for showing a code whose data vary
    int quietZone;  // white modules a scanner needs on either side, beyond zint's own
};

const QList<Symbology>& symbologies();
// The symbology of a layout file's word (any case); Code 128 for an unknown one.
const Symbology& symbology(const QString& id);

struct SymbolDeleter
{
    void operator()(zint_symbol* symbol) const;
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Encodes `data` as vector bars. On failure returns null and, in `problem`, the
// rule the data breaks ("EAN-13 necesita 12 o 13 dígitos; «123» tiene 3.").
SymbolPtr encode(const QString& id, const QString& data, QString* problem);
// Empty when `data` can be drawn in the symbology, otherwise why not.
QString problem(const QString& id, const QString& data);

// Where a symbol of `symbolSize` (zint's vector units, two to a module) is
// drawn in `room` (tenths of a millimetre): centred, with its quiet zones inside
// the room. Linear codes take the room's height, with modules no wider than
// kWidestModule so that a short number does not turn into a few broad bars;
// two-dimensional ones stay square and fill the room.
inline constexpr double kWidestModule = 5.0; // half a millimetre
QRectF placeSymbol(const Symbology& symbology, const QSizeF& symbolSize, const QRectF& room);

} // namespace engine::barcode
