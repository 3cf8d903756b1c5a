/*
 * Lists the declared variables and fields for the designer's data catalog and matches entries
 * against a typed filter. splitName breaks each dotted name into groups and a label, and both
 * catalogEntries and captionOf use it.
 */
#include "engine/designer/DataCatalog.h"

#include <QRegularExpression>

#include "engine/PreviewSearch.h"

namespace engine::designer {

void splitName(const QString& name, QStringList* groups, QString* label)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A dot splits only when it is not last, is not followed by a blank and does not start the
        // current part: "a..b" gives group "a" and label ".b".
        if (name[i] != u'.' || i + 1 >= name.size() || name[i + 1].isSpace() || i == start)
            continue;
        parts << name.mid(start, i - start);
        start = i + 1;
    }
    *label = name.mid(start);
    *groups = parts;
}

QList<CatalogEntry> catalogEntries(const SymbolTable& symbols)
{
    QList<CatalogEntry> entries;
    for (SymbolTable::Kind kind : {SymbolTable::Kind::Variable, SymbolTable::Kind::Field}) {
        for (const QString& name : symbols.names(kind)) {
            CatalogEntry entry;
            entry.name = name;
            splitName(name, &entry.groups, &entry.label);
            entry.kind = kind;
            entry.type = symbols.declaredType(name);
            const int slot = symbols.slot(name);
            // A name without a value slot shows an empty value.
            entry.value = slot >= 0 ? symbols.values().at(slot).toText() : QString();
            entries << entry;
        }
    }
    return entries;
}

bool matchesFilter(const CatalogEntry& entry, const QString& filter)
{
    const QStringList words = foldForSearch(filter).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    // The line break keeps name and value apart, so the end of one and the start of the other
    // cannot join into a match for a word.
    const QString haystack = foldForSearch(entry.name) + u'\n' + foldForSearch(entry.value);
    for (const QString& word : words)
        if (!haystack.contains(word))
            return false;
    return true;
}

QString captionOf(const QString& name)
{
    QStringList groups;
    QString label;
    splitName(name, &groups, &label);
    static const QRegularExpression number(QStringLiteral("^\\d+\\s+"));
    const QString caption = label.remove(number).trimmed();
    // A label that is only a number and blanks leaves nothing, and then the full name is returned.
    return caption.isEmpty() ? name : caption;
}

} // namespace engine::designer
