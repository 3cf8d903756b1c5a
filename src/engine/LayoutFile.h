#pragma once

#include <QString>

#include <functional>

#include "engine/Layout.h"

namespace base {
class IniDocument;
}

// Layout files (*.LST list projects, *.GAF label projects) are INI text:
//
//   [Layout]           Format=1 (2 when the layout has groups), Type=List|Label,
//                      Name, PageWidth, PageHeight
//   [UsedIdentifiers]  Fields=a;b;c   Variables=x;y   (every name the layout uses)
//   [Table]            list projects: Rect=x,y,w,h, HeaderHeight, RowHeight,
//                      HeaderFont, HeaderColor, HeaderFill, Font, Color,
//                      ZebraFill, Lines, Columns=n
//   [Column.<n>]       Header, Expression, Width, Align, Format, Wrap  (n = 1..Columns)
//   [Group.<n>]        list projects, n = 1 (outermost) upwards with no gap: Key,
//                      HeaderHeight, FooterHeight, NewPage, RepeatHeader, KeepTogether
//   [Labels]           label projects: LabelWidth, LabelHeight, Columns, Rows,
//                      GapX, GapY, MarginLeft, MarginTop, Fill=Across|Down,
//                      StartAt, Stock
//   [Object.<id>]      Kind=Text|Line|Rectangle|Image|Barcode,
//                      Area=Header|Footer|End|GroupHeader|GroupFooter, Group=<n>,
//                      Rect=x,y,w,h, Text, Source, Folder, Font=family,size[,bold][,italic]
//                      [,underline], Color, Align=Left|Center|Right,
//                      VAlign=Top|Middle|Bottom, Wrap, Pen, PenWidth, Fill,
//                      Barcode=CODE128|CODE39|QR|EAN13, Caption
//
// Lengths in tenths of a millimetre; colours #RRGGBB or "none".
namespace engine::layoutfile {

// Files without groups are still written as format 1, which older programs read.
inline constexpr int kFormatVersion = 2;

// Reads a layout; on failure returns false with an error naming the file, the
// line and the problem.
bool load(const QString& path, Layout* layout, QString* error);
bool read(const base::IniDocument& document, const QString& displayName, Layout* layout,
          QString* error);

// Tells whether a used name is a field (listed under Fields) or a variable; the
// program that declares the names knows which is which (ReportEngine's
// fieldClassifier). Without one, every name of a list project is a field and
// every name of a label project a variable.
using FieldClassifier = std::function<bool(const QString& name)>;

// Writes the whole layout atomically, with its UsedIdentifiers section.
bool save(const QString& path, const Layout& layout, QString* error,
          const FieldClassifier& isField = {});
void write(const Layout& layout, base::IniDocument& document, const FieldClassifier& isField = {});

} // namespace engine::layoutfile
