#pragma once

#include <QList>
#include <QString>

#include "engine/PageModel.h"

// Pieces the table-shaped exporters (HTML, RTF, XLSX) share.
namespace engine::exporting {

// A list's header row comes again on every page; a document that is not paged
// wants it once. Keeps a header row only when it differs from the last one kept.
class RepeatedHeaderFilter final
{
public:
    bool accept(const Row& row);

private:
    QStringList m_lastHeader;
    bool m_seenHeader = false;
};

// The texts of a label (texts and barcode data) in reading order: top to bottom,
// then left to right among items on the same line.
QStringList labelTexts(const Label& label);

// Label items sorted into reading order (same rule as labelTexts).
QList<DrawItem> itemsInReadingOrder(const QList<DrawItem>& items);

// How many labels of `labelSize` fit across a sheet of `pageSize` (at least one).
int labelsAcross(const QSizeF& pageSize, const QSizeF& labelSize);

// Column widths (tenths of a millimetre) for a row: the cells' own widths, and
// for cells that carry none an equal share of what is left of `available`.
QList<double> columnWidths(const QList<Cell>& cells, double available);

// Puts a finished temporary file in place of `target` in one step (an existing
// target is replaced). On failure `reason` tells why and the target is untouched.
bool replaceFile(const QString& temporary, const QString& target, QString* reason);

// Spanish messages for a file that could not be created or completed.
QString cannotCreateMessage(const QString& path, const QString& reason);
QString cannotWriteMessage(const QString& path, const QString& reason);

} // namespace engine::exporting
