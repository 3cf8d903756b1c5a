#include "engine/export/BarcodeSvg.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>

#include <zint.h>

#include "engine/Barcodes.h"

namespace engine::exporting {

namespace {

// zint gives the drawing a fixed size in pixels; a view box makes it scale to
// the box the page gives it instead of being cut or padded there.
bool makeScalable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString svg = QString::fromUtf8(file.readAll());
    file.close();
    static const QRegularExpression size(
        QStringLiteral(R"re(<svg width="([0-9.]+)" height="([0-9.]+)")re"));
    const QRegularExpressionMatch match = size.match(svg);
    if (!match.hasMatch())
        return false;
    const QString scalable =
        QStringLiteral(R"re(<svg viewBox="0 0 %1 %2" preserveAspectRatio="none")re")
            .arg(match.captured(1), match.captured(2));
    svg.replace(match.capturedStart(), match.capturedLength(), scalable);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(svg.toUtf8()) >= 0;
}

} // namespace

bool writeBarcodeSvg(const QString& path, const QString& data, const QString& type, QString* error)
{
    const barcode::SymbolPtr symbol = barcode::encode(type, data, error);
    if (!symbol)
        return false;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof symbol->outfile)) {
        if (error)
            *error = QStringLiteral("El nombre del archivo es demasiado largo.");
        return false;
    }
    std::memcpy(symbol->outfile, name.constData(), size_t(name.size()) + 1);
    // The white quiet zones are the page's affair, as on the printed page.
    symbol->whitespace_width = 0;
    if (ZBarcode_Print(symbol.get(), 0) >= ZINT_ERROR || !makeScalable(path)) {
        if (error)
            *error = QStringLiteral("No se pudo escribir el código de barras.");
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace engine::exporting
