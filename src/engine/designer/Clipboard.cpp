#include "engine/designer/Clipboard.h"

#include "base/IniDocument.h"
#include "engine/LayoutFile.h"

namespace engine::designer {

QString objectsToText(ProjectType type, const QList<LayoutObject>& objects)
{
    Layout layout;
    layout.type = type;
    layout.objects = objects;
    // Objects of group bands name their level: the text holds that many levels
    // so that it reads back; pasting puts them where the layout has room.
    for (const LayoutObject& o : objects)
        while (layout.groups.size() < o.group)
            layout.groups.append(Group{QStringLiteral("0")}); // any key: only the count matters
    base::IniDocument document;
    document.setEncoding(base::IniDocument::Encoding::Utf8);
    layoutfile::write(layout, document);
    return QString::fromUtf8(document.serialize());
}

bool objectsFromText(const QString& text, QList<LayoutObject>* objects, QString* error)
{
    base::IniDocument document;
    document.parse(text.toUtf8());
    Layout layout;
    if (!layoutfile::read(document, QStringLiteral("Portapapeles"), &layout, error))
        return false;
    *objects = layout.objects;
    return true;
}

} // namespace engine::designer
