#pragma once

#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "engine/PageModel.h"
#include "engine/PictureCache.h"

// Pieces of RTF writing that the list and the label parts of the RTF export
// share.
namespace engine::rtf {

inline constexpr double kTwipsPerTenthMm = 1440.0 / 254.0;

int twips(double tenths);
QByteArray number(long long value);

// The RTF form of a plain text: control characters escaped, line breaks as
// \line, everything beyond ASCII as \uN? so the file reads the same under any
// code page.
QByteArray escape(const QString& text);

QByteArray paragraphAlignment(int alignment);

// The fonts and colours a document uses. RTF names them in tables at its
// head; the tables are filled from the first content the report sends (the
// layout fixes its fonts and colours) and written with the head. A font or
// colour met only later takes the document's default.
class StyleTables final
{
public:
    void collect(const QList<DrawItem>& items);
    QByteArray fontTable() const;
    QByteArray colourTable() const;
    // The character formatting of a text in that style: font, size, weight,
    // slant, underline and colour.
    QByteArray characterFormat(const TextStyle& style) const;
    // The number of a colour in the table (0, the default, for one not there).
    int colour(const QColor& colour) const;

    static inline const QColor kHeaderShade = QColor(232, 232, 232); // table header cells

private:
    QStringList m_fonts{QStringLiteral("Arial")};
    QList<QRgb> m_colours{qRgb(0, 0, 0), kHeaderShade.rgb()}; // numbers 1 onwards
};

// Pictures as RTF picture groups ({\pict ...}) at the size of their frame,
// with their proportions. A JPEG or PNG file no larger than the frame needs is
// embedded as it is; a larger one is scaled down (photographs to JPEG) so that
// a camera picture does not bloat the document. A picture drawn again (a logo
// on every card) is encoded once while it stays in use; memory is bounded.
struct EncodedPicture
{
    QByteArray group; // {\pict ...}; empty when there is no picture
    QSizeF shown;     // tenths of a millimetre, inside the frame
};

class PictureEncoder final
{
public:
    PictureEncoder();
    // Nothing when the file is not a readable picture.
    EncodedPicture picture(const QString& path, const QSizeF& frame);
    // A barcode drawn as a picture of its box.
    EncodedPicture barcode(const DrawItem& item);

private:
    PictureCache m_pictures;
    QCache<QString, EncodedPicture> m_encoded; // cost: kilobytes
};

} // namespace engine::rtf
