#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QSizeF>

#include <vector>

#include "engine/Canvas.h"

namespace engine {
class FontFace;
}

// A page's content as PDF operators. The page's own space is kept: tenths of a
// millimetre from the top-left corner, set up once by a transformation at the
// top of the stream, so that coordinates go out as short numbers.
namespace engine::pdf {

class PdfFile;
class PdfFonts;

// Pictures of a document, each written once as an image object.
class PdfImages final
{
public:
    explicit PdfImages(PdfFile& file) : m_file(file) {}
    // The resource name of a picture ("Im1", ...), written on first use.
    QByteArray resource(const QImage& image, const QString& source);
    // The entries for the shared resources dictionary.
    const QByteArray& entries() const { return m_entries; }

private:
    PdfFile& m_file;
    QHash<QString, QByteArray> m_bySource; // "source|width|height" -> resource
    QHash<qint64, QByteArray> m_byImage;   // QImage::cacheKey -> resource
    QByteArray m_entries;
};

class PdfCanvas final : public Canvas
{
public:
    PdfCanvas(PdfFonts& fonts, PdfImages& images, const QSizeF& pageSize);

    void text(const PlacedText& run, const QColor& color) override;
    void line(const QPointF& from, const QPointF& to, const QColor& color, double width) override;
    void rect(const QRectF& rect, const QColor& fill, const QColor& pen, double penWidth) override;
    void bars(const QList<QRectF>& bars) override;
    void image(const QRectF& target, const QImage& image, const QString& source) override;

    // The content stream; a canvas serves one stream.
    QByteArray content();

private:
    void outlines(const PlacedText& run, const QColor& color);
    void beforeShape(const QRectF& area);
    void flush();
    void addTextArea(const QRectF& area);
    static int band(double y);
    static void point(QByteArray& out, double x, double y);
    static void setFill(QByteArray& out, QColor& current, const QColor& color);
    void setStroke(const QColor& color, double width);

    PdfFonts& m_fonts;
    PdfImages& m_images;
    QByteArray m_out;      // written
    QByteArray m_graphics; // shapes not written yet
    QByteArray m_text;     // the text object not written yet (without BT and ET)
    // What its texts cover, by bands of the page's height, so that a shape looks
    // only at the texts near it (a listing's row lines at its own row's).
    std::vector<QList<QRectF>> m_textBands;
    bool m_hasTextAreas = false;
    QPointF m_lineStart;       // of the text object, as written
    const QByteArray* m_font = nullptr; // the font resource set
    double m_fontSize = 0.0;
    QColor m_graphicsFill;
    QColor m_textFill;
    QColor m_stroke;
    double m_strokeWidth = -1.0;
};

} // namespace engine::pdf
