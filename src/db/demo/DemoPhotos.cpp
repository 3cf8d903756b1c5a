/*
 * Paints a 180x225 head-and-shoulders badge with QPainter on an RGB32 QImage, encodes it to JPEG
 * at quality 85 in memory through QBuffer, then writes the bytes with base::wholefile::write.
 * Shapes are painted back to front: shoulders, long hair, neck, face, short hair, then initials.
 * tint picks the background with tint % 6 and the skin with tint % 4, so the combinations repeat
 * every 12 tints.
 */
#include "DemoPhotos.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "base/WholeFile.h"

namespace db::demo {

bool drawPhoto(const QString& path, const QString& initials, bool male, int tint)
{
    static const QColor backgrounds[] = {QColor(0xd6, 0xe4, 0xf0), QColor(0xe8, 0xe0, 0xd0),
                                         QColor(0xdc, 0xec, 0xdc), QColor(0xec, 0xdc, 0xe4),
                                         QColor(0xe0, 0xe0, 0xe8), QColor(0xf0, 0xe8, 0xd4)};
    constexpr int width = 180;
    constexpr int height = 225;
    QImage image(width, height, QImage::Format_RGB32);
    // tint indexes the colour arrays through %, so it must not be negative.
    image.fill(backgrounds[tint % 6]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor figure = male ? QColor(0x3c, 0x4f, 0x66) : QColor(0x6a, 0x3f, 0x5a);

    QPainterPath shoulders;
    shoulders.moveTo(20, height);
    shoulders.cubicTo(22, 150, 60, 140, 90, 140);
    shoulders.cubicTo(120, 140, 158, 150, 160, height);
    shoulders.closeSubpath();
    painter.fillPath(shoulders, figure);
    // Painted before the face so the face covers its front, leaving hair visible only around the
    // head.
    if (!male) // longer hair behind the head
        painter.fillPath(
            [] {
                QPainterPath hair;
                hair.addRoundedRect(QRectF(52, 40, 76, 100), 34, 34);
                return hair;
            }(),
            QColor(0x3a, 0x2a, 0x20));
    static const QColor skins[] = {QColor(0xe8, 0xc0, 0x98), QColor(0xc9, 0x9a, 0x6e),
                                   QColor(0xa8, 0x75, 0x4f), QColor(0xf0, 0xcc, 0xa8)};
    const QColor skin = skins[tint % 4];
    // The neck uses a slightly darker skin tone and is drawn before the face, which overlaps its
    // top.
    painter.setBrush(skin.darker(110));
    painter.drawRect(QRectF(80, 112, 20, 30));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(58, 44, 64, 78));
    if (male) { // short hair over the forehead
        QPainterPath hair;
        hair.moveTo(58, 78);
        hair.cubicTo(56, 30, 124, 30, 122, 78);
        hair.cubicTo(110, 58, 72, 58, 58, 78);
        painter.fillPath(hair, QColor(0x2a, 0x22, 0x1c));
    }

    // qobject_cast yields null when the application object is only a QCoreApplication or when none
    // exists, and then no text is drawn.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(30);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 170, width, 50), Qt::AlignCenter, initials);
    }
    // Painting must end before the image is encoded.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // Short-circuits: false when the buffer cannot open, the JPEG encoding fails or the file write
    // fails.
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPG", 85) &&
           base::wholefile::write(path, jpeg);
}

} // namespace db::demo
