/*
 * Checks barcode data against each symbology's rules, encodes it with zint into vector bars, and
 * works out where those bars sit in a layout box. encode runs the local rule check before zint, so
 * a refusal can name the offending character in Spanish, then maps zint's own failures onto the
 * same kind of message. problem reuses encode and throws the symbol away. Both the id lookup and
 * the zint mapping go through the one symbology table, so an alias or unknown word resolves the
 * same way in both.
 */
#include "engine/Barcodes.h"

#include <zint.h>

namespace engine::barcode {

namespace {

// Goes through symbology() first, so the word QRCODE and unknown words reach the zint symbology of
// the table entry they resolve to; anything not named here is Code 128.
int zintSymbology(const QString& id)
{
    const QString word = symbology(id).id;
    if (word == QLatin1String("CODE39"))
        return BARCODE_CODE39;
    if (word == QLatin1String("QR"))
        return BARCODE_QRCODE;
    if (word == QLatin1String("EAN13"))
        return BARCODE_EANX;
    return BARCODE_CODE128;
}

QString shown(const QString& data)
{
    return data.size() > 40 ? data.left(40) + QChar(0x2026) : data;
}

int eanCheckDigit(const QString& twelveDigits)
{
    // Weights the twelve digits 1, 3, 1, 3 from the left: for 000000000001 the sum is 3 and the
    // check digit is (10 - 3) % 10 = 7. The outer % 10 turns a sum ending in 0 into check digit 0
    // instead of 10.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelveDigits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

// The rules zint would refuse, checked first so that the message can name the
// character or the digit at fault. EAN-13 is checked whole: zint would take a
// shorter number for an EAN-8 or an add-on and print another symbology.
QString ruleBroken(const Symbology& s, const QString& data)
{
    if (s.id == QLatin1String("EAN13")) {
        // The unicode() bound rejects digits of other scripts, which isDigit accepts but EAN-13
        // cannot carry.
        for (const QChar c : data)
            if (!c.isDigit() || c.unicode() > 127)
                return QStringLiteral("EAN-13 lleva solo dígitos, y «%1» tiene «%2».")
                    .arg(shown(data), c);
        if (data.size() != 12 && data.size() != 13)
            return QStringLiteral("EAN-13 necesita 12 o 13 dígitos; «%1» tiene %2.")
                .arg(shown(data))
                .arg(data.size());
        // A 12-digit number passes without a check digit; only a 13th digit is compared with the
        // computed one.
        const int check = eanCheckDigit(data);
        if (data.size() == 13 && data[12].digitValue() != check)
            return QStringLiteral("El último dígito de «%1» es el verificador de EAN-13 y "
                                  "debería ser %2.")
                .arg(data)
                .arg(check);
        return {};
    }
    if (s.id == QLatin1String("CODE39")) {
        static const QString allowed =
            QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
        for (const QChar c : data)
            if (!allowed.contains(c.toUpper()))
                return QStringLiteral("Code 39 admite solo letras sin acento, dígitos, espacio y "
                                      "los signos - . $ / + %; «%1» tiene «%2».")
                    .arg(shown(data), c);
        return {};
    }
    if (s.id == QLatin1String("CODE128")) {
        for (const QChar c : data)
            if (c.unicode() > 0xFF)
                return QStringLiteral("Code 128 no puede representar «%1» (en «%2»).")
                    .arg(c)
                    .arg(shown(data));
    }
    return {};
}

} // namespace

const QList<Symbology>& symbologies()
{
    static const QList<Symbology> list = {
        {QStringLiteral("CODE128"), QStringLiteral("Code 128"), false, QStringLiteral("12345678"),
         10},
        {QStringLiteral("CODE39"), QStringLiteral("Code 39"), false, QStringLiteral("12345678"),
         10},
        {QStringLiteral("QR"), QStringLiteral("Código QR"), true, QStringLiteral("12345678"), 4},
        // zint leaves EAN-13's own quiet zones in the symbol.
        {QStringLiteral("EAN13"), QStringLiteral("EAN-13"), false, QStringLiteral("750100000001"),
         0},
    };
    return list;
}

const Symbology& symbology(const QString& id)
{
    const QString word = id.trimmed();
    for (const Symbology& s : symbologies())
        if (s.id.compare(word, Qt::CaseInsensitive) == 0)
            return s;
    // QRCODE is taken as another word for QR, the third entry of the table, so reordering
    // symbologies() would change what it returns.
    if (word.compare(QLatin1String("QRCODE"), Qt::CaseInsensitive) == 0)
        return symbologies()[2];
    return symbologies().first();
}

void SymbolDeleter::operator()(zint_symbol* symbol) const
{
    ZBarcode_Delete(symbol);
}

SymbolPtr encode(const QString& id, const QString& data, QString* problem)
{
    const Symbology& s = symbology(id);
    // Every failure path goes through here: it writes the reason only when the caller asked for
    // one, and returns an empty pointer.
    auto refuse = [&](const QString& why) {
        if (problem)
            *problem = why;
        return SymbolPtr();
    };
    if (data.isEmpty())
        return refuse(QStringLiteral("%1 sin datos: la expresión da un texto vacío.").arg(s.name));
    if (const QString broken = ruleBroken(s, data); !broken.isEmpty())
        return refuse(broken);

    SymbolPtr symbol(ZBarcode_Create());
    if (!symbol)
        return refuse(QStringLiteral("No hay memoria para el código de barras."));
    symbol->symbology = zintSymbology(id);
    // The Qt string is handed over as UTF-8 bytes in Unicode mode; show_hrt 0 leaves out zint's
    // human-readable text.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray bytes = data.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()),
        0);
    // Results below ZINT_ERROR are warnings and still give a symbol; only a too-long input gets a
    // message with its length.
    if (result >= ZINT_ERROR) {
        if (result == ZINT_ERROR_TOO_LONG)
            return refuse(QStringLiteral("«%1» es demasiado largo para %2 (%3 caracteres).")
                              .arg(shown(data), s.name)
                              .arg(data.size()));
        return refuse(QStringLiteral("%1 no puede representar «%2».").arg(s.name, shown(data)));
    }
    // A symbol that encoded but has no vector, or one of no size, is reported as unrepresentable
    // data.
    if (!symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return refuse(QStringLiteral("%1 no puede representar «%2».").arg(s.name, shown(data)));
    if (problem)
        problem->clear();
    return symbol;
}

QString problem(const QString& id, const QString& data)
{
    QString why;
    encode(id, data, &why);
    return why;
}

QRectF placeSymbol(const Symbology& symbology, const QSizeF& symbolSize, const QRectF& room)
{
    if (symbolSize.width() <= 0 || symbolSize.height() <= 0 || room.isEmpty())
        return {};
    constexpr double kUnitsPerModule = 2.0;
    const double quiet = 2 * symbology.quietZone * kUnitsPerModule;
    // unit is tenths of a millimetre per vector unit, with both quiet zones counted in the width.
    // Example: Code 128's 10 modules give quiet = 2*10*2 = 40, so a symbol 100 units wide in a
    // room 700 wide gives 700/140 = 5, capped to kWidestModule/2 = 2.5; the bars are 250 wide,
    // centred, with the room's full height.
    double unit = room.width() / (symbolSize.width() + quiet);
    // A square code must also fit the room's height with its quiet zones: QR's 4 modules give 16
    // units, so a 42-unit symbol in a 580 by 400 room gets min(580/58, 400/58), about 6.9.
    if (symbology.square)
        unit = qMin(unit, room.height() / (symbolSize.height() + quiet));
    else
        unit = qMin(unit, kWidestModule / kUnitsPerModule);
    const double width = symbolSize.width() * unit;
    const double height = symbology.square ? symbolSize.height() * unit : room.height();
    return QRectF(room.center().x() - width / 2, room.center().y() - height / 2, width, height);
}

} // namespace engine::barcode
