#pragma once

#include <QByteArray>

#include "engine/PageModel.h"
#include "engine/export/RtfSupport.h"

namespace engine::rtf {

// Draws the items of a page as RTF drawing objects (shapes) placed on the
// page, each where the page has it and in the page's order, so that later
// items lie on top: texts in text boxes in their font, frames and lines,
// pictures and barcodes embedded as pictures. Label sheets use it, so that
// every card keeps its size and place on the sheet.
class ShapeWriter final
{
public:
    ShapeWriter(const StyleTables& styles, PictureEncoder& pictures);
    // One paragraph holding the page's shapes, on a page of its own.
    QByteArray page(const Page& page, bool first);

private:
    QByteArray shape(const QRectF& rect, const QByteArray& properties, const QByteArray& text = {});
    QByteArray item(const DrawItem& item);

    const StyleTables& m_styles;
    PictureEncoder& m_pictures;
    int m_nextId = 1025;
    int m_order = 0;
};

} // namespace engine::rtf
