#pragma once

#include <QString>

// The spreadsheet's names for what the layout says: number and date formats
// and the sheet's name.
namespace engine::xlsxformats {

// Excel's number format for a layout's number pattern ("#,##0.00",
// "$#,##0.00", "0.0 %"): the same digits, its prefix and suffix as literal
// text, and a negative number shown as the layout shows it ("$-5.00").
// Empty for an empty pattern (the cell's own, general format).
QString numberFormat(const QString& pattern);

// Excel's date format for a layout's date pattern ("dd/mm/yyyy", "dd-MM-yy");
// the layout's default, dd/mm/yyyy, for an empty one.
QString dateFormat(const QString& pattern);

// The Excel number format that shows a number as a text shows it
// ("$44,904.24" is "$#,##0.00"); empty when the text is no formatted number.
QString numberFormatLike(const QString& text);

// A name Excel accepts for a sheet: at most 31 characters, none of []:*?/\,
// not starting or ending with an apostrophe; "Hoja" for an empty one.
QString sheetName(const QString& title);

} // namespace engine::xlsxformats
