/*
 * Translates output targets to and from the codes of the option string, and gives each the file
 * extension its export uses. One table serves all three lookups, so a new target needs only a row
 * there; an unknown target gives empty text.
 */
#include "engine/EngineUi.h"

namespace engine {

namespace {

struct TargetName
{
    Target target;
    const char* code;
    const char* extension;
};

constexpr TargetName kTargets[] = {
    {Target::Printer, "PRN", ""}, {Target::Preview, "PRV", ""}, {Target::Rtf, "RTF", "rtf"},
    {Target::Pdf, "PDF", "pdf"},  {Target::Xls, "XLS", "xlsx"}, {Target::Html, "HTML", "html"},
};

} // namespace

QString targetCode(Target target)
{
    for (const TargetName& t : kTargets)
        if (t.target == target)
            return QString::fromLatin1(t.code);
    return {};
}

bool targetFromCode(const QString& code, Target* target)
{
    // Blanks and letter case are ignored; target may be null to just test a code, and is left
    // untouched when the code is unknown.
    const QString wanted = code.trimmed();
    for (const TargetName& t : kTargets) {
        if (wanted.compare(QLatin1String(t.code), Qt::CaseInsensitive) == 0) {
            if (target)
                *target = t.target;
            return true;
        }
    }
    return false;
}

QString targetExtension(Target target)
{
    for (const TargetName& t : kTargets)
        if (t.target == target)
            return QString::fromLatin1(t.extension);
    return {};
}

} // namespace engine
