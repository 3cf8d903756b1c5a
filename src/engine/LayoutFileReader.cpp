/*
 * Parses a base::IniDocument into a Layout, checking every value and keeping only the first
 * problem, which names the file and the line of the key. A Reader wraps the document with typed
 * getters that fall back to a default for an absent or empty key and record a failure for a bad
 * value; once one failure is recorded, later ones are ignored. read checks [Layout], then by
 * project type the table, the group levels and the label grid, and last each [Object.<id>]
 * section. Groups come before objects because an object's Group is checked against the number of
 * levels read. The result is built in a local Layout and handed to the caller only when nothing
 * failed.
 */
#include "engine/LayoutFile.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "base/IniDocument.h"
#include "engine/LabelStocks.h"
#include "engine/LayoutFileWords.h"

// Reading layout files: every value is checked, and the first problem is
// reported with the file's name and the line it is on.
namespace engine::layoutfile {

using namespace detail;

namespace {

// Holds a reference to the document, which must outlive it; an empty m_error means no failure so
// far.
class Reader
{
public:
    Reader(const base::IniDocument& doc, QString name) : m_doc(doc), m_name(std::move(name)) {}

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    // Only the first problem is kept. With a positive line from lineOf the message reads like
    // "a.LST, línea 12: …", otherwise the line part is left out.
    void fail(const QString& section, const QString& key, const QString& problem)
    {
        if (failed())
            return;
        const int line = m_doc.lineOf(section, key);
        m_error = line > 0 ? QStringLiteral("%1, línea %2: %3").arg(m_name).arg(line).arg(problem)
                           : QStringLiteral("%1: %2").arg(m_name, problem);
    }

    std::optional<QString> raw(const QString& section, const QString& key) const
    {
        return m_doc.value(section, key);
    }

    QString text(const QString& section, const QString& key, const QString& fallback = {}) const
    {
        return raw(section, key).value_or(fallback);
    }

    // An absent or empty key gives the fallback without error; a value outside the inclusive range
    // fails and also gives the fallback. E.g. PenWidth=150 with a maximum of 100 records an error
    // and returns 2.0.
    double number(const QString& section, const QString& key, double fallback, double min,
                  double max)
    {
        const auto value = raw(section, key);
        if (!value || value->isEmpty())
            return fallback;
        bool ok = false;
        const double n = value->toDouble(&ok);
        // "nan" reads as a number that no comparison refuses: test it is in the range.
        if (!ok || !(n >= min && n <= max)) {
            fail(section, key,
                 QStringLiteral(
                     "el valor «%1» de %2 no es válido (se espera un número entre %3 y %4)")
                     .arg(*value, key, numberText(min), numberText(max)));
            return fallback;
        }
        return n;
    }

    // toInt refuses "3.5", so a fractional value fails like an out-of-range one; the range is
    // inclusive at both ends.
    int integer(const QString& section, const QString& key, int fallback, int min, int max)
    {
        const auto value = raw(section, key);
        if (!value || value->isEmpty())
            return fallback;
        bool ok = false;
        const int n = value->toInt(&ok);
        if (!ok || n < min || n > max) {
            fail(section, key,
                 QStringLiteral(
                     "el valor «%1» de %2 no es válido (se espera un entero entre %3 y %4)")
                     .arg(*value, key)
                     .arg(min)
                     .arg(max));
            return fallback;
        }
        return n;
    }

    // Matching is case-insensitive: "Yes", "TRUE" and "1" all give true, and "No", "false" and "0"
    // give false; any other non-empty word fails.
    bool flag(const QString& section, const QString& key, bool fallback)
    {
        const auto value = raw(section, key);
        if (!value || value->isEmpty())
            return fallback;
        const QString v = value->toLower();
        if (v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("0") || v == QLatin1String("no") || v == QLatin1String("false"))
            return false;
        fail(section, key,
             QStringLiteral("el valor «%1» de %2 no es válido (se espera 1 o 0)").arg(*value, key));
        return fallback;
    }

    // Takes the table by reference to an array so that the message can list all its words. The
    // first word equal to the value, ignoring case, gives its number.
    template <size_t N>
    int choice(const QString& section, const QString& key, const Choice (&choices)[N], int fallback)
    {
        const auto value = raw(section, key);
        if (!value || value->isEmpty())
            return fallback;
        for (const Choice& c : choices)
            if (value->compare(QLatin1String(c.word), Qt::CaseInsensitive) == 0)
                return c.value;
        fail(section, key,
             QStringLiteral("el valor «%1» de %2 no es válido (se espera %3)")
                 .arg(*value, key, wordList(choices)));
        return fallback;
    }

    // Unlike the other getters, an absent key is an error here. An empty value counts as present
    // and fails, since splitting it gives one part instead of four.
    QRectF rect(const QString& section, const QString& key, const QRectF& fallback)
    {
        const auto value = raw(section, key);
        if (!value) {
            fail(section, key, QStringLiteral("falta %1 en la sección [%2]").arg(key, section));
            return fallback;
        }
        const QStringList parts = value->split(QLatin1Char(','));
        double n[4] = {};
        bool good = parts.size() == 4;
        // Parts are trimmed, so "10, 20, 300, 40" reads as four numbers; the loop stops at the
        // first part that is not a number.
        for (int i = 0; good && i < 4; ++i)
            n[i] = parts[i].trimmed().toDouble(&good);
        // Sizes may be negative: a line runs from the top-left to the
        // bottom-right corner, and one rising to the right has a negative height.
        for (int i = 0; good && i < 4; ++i)
            good = qAbs(n[i]) <= kLayoutCoordinateLimit;
        // The test against the limit also refuses a NaN, since qAbs(NaN) <= limit is false, and so
        // an infinite value fails as well.
        if (!good) {
            fail(section, key,
                 QStringLiteral(
                     "la posición «%1» no es válida (se esperan cuatro números: x,y,ancho,alto)")
                     .arg(*value));
            return fallback;
        }
        return QRectF(n[0], n[1], n[2], n[3]);
    }

    // Empty gives the fallback, while "none" gives an invalid QColor, which stands for no colour;
    // so Fill=none on a rectangle means no fill.
    QColor color(const QString& section, const QString& key, const QColor& fallback)
    {
        const auto value = raw(section, key);
        if (!value || value->isEmpty())
            return fallback;
        if (value->compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            return QColor();
        const QColor c = QColor::fromString(*value);
        if (!c.isValid()) {
            fail(section, key,
                 QStringLiteral("el color «%1» de %2 no es válido (se espera #RRGGBB o none)")
                     .arg(*value, key));
            return fallback;
        }
        // Saving writes #RRGGBB: the colour is taken as that keeps it, without
        // transparency or finer steps, and a fully transparent one is none.
        return c.alpha() == 0 ? QColor() : QColor(c.red(), c.green(), c.blue());
    }

    // An absent or empty key leaves the style as it is. E.g. "Arial, 10, bold" gives family Arial,
    // size 10, bold on and italic and underline off; the size must be above 0 and at most 400, and
    // the words after it may come in any order.
    void font(const QString& section, const QString& key, TextStyle& style)
    {
        const auto value = raw(section, key);
        if (!value || value->isEmpty())
            return;
        const QStringList parts = value->split(QLatin1Char(','));
        bool ok = parts.size() >= 2 && !parts[0].trimmed().isEmpty();
        const double size = ok ? parts[1].trimmed().toDouble(&ok) : 0;
        ok = ok && size > 0 && size <= 400;
        style.bold = style.italic = style.underline = false;
        for (int i = 2; ok && i < parts.size(); ++i) {
            const QString word = parts[i].trimmed().toLower();
            if (word == QLatin1String("bold"))
                style.bold = true;
            else if (word == QLatin1String("italic"))
                style.italic = true;
            else if (word == QLatin1String("underline"))
                style.underline = true;
            else
                ok = false;
        }
        if (!ok) {
            fail(section, key,
                 QStringLiteral("el tipo de letra «%1» no es válido (se espera "
                                "familia,tamaño[,bold][,italic][,underline])")
                     .arg(*value));
            return;
        }
        style.family = parts[0].trimmed();
        style.pointSize = size;
    }

    // The colour's fallback is the style's current colour; when that and the file give no valid
    // colour ("none" included), black is used, so text is never drawn without a colour.
    void textStyle(const QString& section, const QString& fontKey, const QString& colorKey,
                   TextStyle& style)
    {
        font(section, fontKey, style);
        style.color = color(section, colorKey, style.color);
        if (!style.color.isValid())
            style.color = Qt::black;
    }

private:
    const base::IniDocument& m_doc;
    QString m_name;
    QString m_error;
};

// A missing Kind fails before anything else is read and the object is not added. Any later failure
// still appends the object, but read then throws away the whole result.
void readObject(Reader& r, const QString& section, int id, ProjectType type, Layout& layout)
{
    LayoutObject o;
    o.id = id;
    if (!r.raw(section, QStringLiteral("Kind"))) {
        r.fail(section, QString(), QStringLiteral("falta Kind en la sección [%1]").arg(section));
        return;
    }
    o.kind = ObjectKind(r.choice(section, QStringLiteral("Kind"), kKinds, 0));
    // Only list projects have bands; every object of a label project is put in Header whatever the
    // file says.
    o.area = type == ProjectType::List ? Area(r.choice(section, QStringLiteral("Area"), kAreas, 0))
                                       : Area::Header;
    // An object in a group band needs both groups in the layout and a Group key; the level must be
    // 1..levels, so with two levels Group=3 fails.
    if (isGroupArea(o.area)) {
        const int levels = int(layout.groups.size());
        if (levels == 0)
            r.fail(
                section, QStringLiteral("Area"),
                QStringLiteral("el objeto está en una banda de grupo y el diseño no tiene grupos"));
        else if (!r.raw(section, QStringLiteral("Group")))
            r.fail(section, QStringLiteral("Area"),
                   QStringLiteral("falta Group en la sección [%1] (el objeto está en una banda de "
                                  "grupo)")
                       .arg(section));
        else
            o.group = r.integer(section, QStringLiteral("Group"), 1, 1, levels);
    }
    o.rect = r.rect(section, QStringLiteral("Rect"), QRectF());
    // Only the keys the object's kind uses, which are the keys saving writes:
    // anything else in the section would be lost at the next save.
    switch (o.kind) {
    case ObjectKind::Text: {
        o.text = r.text(section, QStringLiteral("Text"));
        r.textStyle(section, QStringLiteral("Font"), QStringLiteral("Color"), o.style);
        // Missing alignments default to left and vertically centred; the two words are joined with
        // a bitwise or, as write splits them with masks.
        const int h = r.choice(section, QStringLiteral("Align"), kHAligns, Qt::AlignLeft);
        const int v = r.choice(section, QStringLiteral("VAlign"), kVAligns, Qt::AlignVCenter);
        o.style.alignment = h | v;
        o.style.wordWrap = r.flag(section, QStringLiteral("Wrap"), false);
        break;
    }
    case ObjectKind::Line:
    case ObjectKind::Rect:
        // Lines and rectangles default to a black pen of width 2.0, allowed 0..100; only
        // rectangles read a fill, which defaults to none.
        o.pen = r.color(section, QStringLiteral("Pen"), QColor(Qt::black));
        o.penWidth = r.number(section, QStringLiteral("PenWidth"), 2.0, 0.0, 100.0);
        if (o.kind == ObjectKind::Rect)
            o.fill = r.color(section, QStringLiteral("Fill"), QColor());
        break;
    case ObjectKind::Image:
        o.text = r.text(section, QStringLiteral("Source"));
        o.imageFolder = r.text(section, QStringLiteral("Folder"));
        // Unlike lines and rectangles, an image's pen defaults to none, so an image has no frame
        // unless the file gives one.
        o.pen = r.color(section, QStringLiteral("Pen"), QColor());
        o.penWidth = r.number(section, QStringLiteral("PenWidth"), 2.0, 0.0, 100.0);
        break;
    case ObjectKind::Barcode:
        o.text = r.text(section, QStringLiteral("Source"));
        r.textStyle(section, QStringLiteral("Font"), QStringLiteral("Color"), o.style);
        // The number chosen is turned back into the table's own word, so "qr" is stored in the
        // table's spelling; an absent or empty key gives the word for value 0. The caption
        // defaults to shown.
        o.barcodeType =
            wordFor(kBarcodes, r.choice(section, QStringLiteral("Barcode"), kBarcodes, 0));
        o.barcodeCaption = r.flag(section, QStringLiteral("Caption"), true);
        break;
    }
    layout.objects.append(o);
}

void readTable(Reader& r, Layout& layout)
{
    TableObject& t = layout.table;
    // Called only when [Table] exists, so the table counts as present even if all its keys are
    // missing; each default is the value the table already holds.
    t.present = true;
    t.rect = r.rect(kTable, QStringLiteral("Rect"), t.rect);
    t.headerHeight = r.number(kTable, QStringLiteral("HeaderHeight"), t.headerHeight, 0, 3000);
    t.rowHeight = r.number(kTable, QStringLiteral("RowHeight"), t.rowHeight, 10, 3000);
    r.textStyle(kTable, QStringLiteral("HeaderFont"), QStringLiteral("HeaderColor"), t.headerStyle);
    r.textStyle(kTable, QStringLiteral("Font"), QStringLiteral("Color"), t.rowStyle);
    t.headerFill = r.color(kTable, QStringLiteral("HeaderFill"), t.headerFill);
    t.zebraFill = r.color(kTable, QStringLiteral("ZebraFill"), t.zebraFill);
    t.lineColor = r.color(kTable, QStringLiteral("Lines"), t.lineColor);
    // Columns may be 0..200, and 0 is the default. Each column section is taken as present when it
    // has an Expression key; a missing one is reported at the Columns line of [Table], where the
    // count came from.
    const int count = r.integer(kTable, QStringLiteral("Columns"), 0, 0, 200);
    for (int i = 1; i <= count && !r.failed(); ++i) {
        const QString section = kColumnPrefix + QString::number(i);
        if (!r.raw(section, QStringLiteral("Expression"))) {
            r.fail(kTable, QStringLiteral("Columns"),
                   QStringLiteral("falta la sección [%1] (Columns=%2)").arg(section).arg(count));
            return;
        }
        TableColumn c;
        c.header = r.text(section, QStringLiteral("Header"));
        c.expression = r.text(section, QStringLiteral("Expression"));
        // Width must be at least 1; a missing width keeps the TableColumn default.
        c.width = r.number(section, QStringLiteral("Width"), c.width, 1, 100000);
        c.alignment = r.choice(section, QStringLiteral("Align"), kHAligns, Qt::AlignLeft);
        c.format = r.text(section, QStringLiteral("Format"));
        c.wrap = r.flag(section, QStringLiteral("Wrap"), false);
        t.columns.append(c);
    }
}

// Group sections are numbered from 1 (the outermost level) with no gap, so that
// a lost section is noticed instead of silently merging two levels.
void readGroups(Reader& r, const base::IniDocument& document, Layout& layout)
{
    // Numbers are taken from every section name, sorted and made unique, so two names giving the
    // same number are read only once.
    QList<int> numbers;
    for (const QString& section : document.sections()) {
        const int n = sectionNumber(section, kGroupPrefix);
        if (n > 0)
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int i = 0; i < numbers.size() && !r.failed(); ++i) {
        const QString section = kGroupPrefix + QString::number(numbers[i]);
        // With [Group.1] and [Group.3], the second number 3 is not 2, and the message names the
        // missing [Group.2].
        if (numbers[i] != i + 1) {
            r.fail(section, QStringLiteral("Key"),
                   QStringLiteral("falta la sección [%1%2] (los grupos se numeran desde 1)")
                       .arg(kGroupPrefix)
                       .arg(i + 1));
            return;
        }
        // Since the numbers already run 1, 2, 3… here, this first fails at level kMaxGroups + 1.
        if (numbers[i] > kMaxGroups) {
            r.fail(section, QStringLiteral("Key"),
                   QStringLiteral("hay más de %1 niveles de grupo").arg(kMaxGroups));
            return;
        }
        Group g;
        // Key is trimmed, so a key of only spaces counts as missing.
        g.key = r.text(section, QStringLiteral("Key")).trimmed();
        if (g.key.isEmpty()) {
            r.fail(section, QStringLiteral("Key"),
                   QStringLiteral("falta Key (la expresión que forma el grupo) en la sección [%1]")
                       .arg(section));
            return;
        }
        g.headerHeight = r.number(section, QStringLiteral("HeaderHeight"), 0, 0, 3000);
        g.footerHeight = r.number(section, QStringLiteral("FooterHeight"), 0, 0, 3000);
        g.newPage = r.flag(section, QStringLiteral("NewPage"), false);
        g.repeatHeader = r.flag(section, QStringLiteral("RepeatHeader"), false);
        // A group's first row is kept with its header unless the file says otherwise; the other
        // flags default to off.
        g.keepWithFirstRow = r.flag(section, QStringLiteral("KeepTogether"), true);
        layout.groups.append(g);
    }
}

void readLabels(Reader& r, Layout& layout)
{
    LabelGrid& g = layout.labels;
    g.labelWidth = r.number(kLabels, QStringLiteral("LabelWidth"), g.labelWidth, 10, 100000);
    g.labelHeight = r.number(kLabels, QStringLiteral("LabelHeight"), g.labelHeight, 10, 100000);
    g.columns = r.integer(kLabels, QStringLiteral("Columns"), 1, 1, 100);
    g.rows = r.integer(kLabels, QStringLiteral("Rows"), 1, 1, 100);
    g.gapX = r.number(kLabels, QStringLiteral("GapX"), 0, 0, 10000);
    g.gapY = r.number(kLabels, QStringLiteral("GapY"), 0, 0, 10000);
    g.marginLeft = r.number(kLabels, QStringLiteral("MarginLeft"), 0, 0, 10000);
    g.marginTop = r.number(kLabels, QStringLiteral("MarginTop"), 0, 0, 10000);
    g.order = FillOrder(r.choice(kLabels, QStringLiteral("Fill"), kFills, 0));
    g.startAt = r.integer(kLabels, QStringLiteral("StartAt"), 1, 1, 10000);
    g.stock = r.text(kLabels, QStringLiteral("Stock"));
    // The sheet check needs every value read, so it is skipped after an earlier failure.
    if (r.failed())
        return;
    const QString problem = labelSheetProblem(layout.pageSize, g);
    // labelSheetProblem checks the grid against the page. The error is placed on StartAt when the
    // start lies past the labels of one sheet, and on Columns otherwise.
    if (!problem.isEmpty())
        r.fail(kLabels,
               g.startAt > g.perPage() ? QStringLiteral("StartAt") : QStringLiteral("Columns"),
               problem);
}

} // namespace

bool read(const base::IniDocument& document, const QString& displayName, Layout* layout,
          QString* error)
{
    Reader r(document, displayName);
    Layout result;
    // [Layout] is found ignoring case. Without it, nothing else is read, as every later step
    // checks failed().
    if (!document.sections().contains(kLayout, Qt::CaseInsensitive)) {
        r.fail(kLayout, QString(),
               QStringLiteral("no es un diseño de informe (falta la sección [Layout])"));
    } else {
        // A missing Format is taken as the current one; a larger one fails, while 1 and 2 both
        // read.
        const int format = r.integer(kLayout, QStringLiteral("Format"), kFormatVersion, 1, 1000000);
        if (format > kFormatVersion)
            r.fail(kLayout, QStringLiteral("Format"),
                   QStringLiteral(
                       "el diseño tiene el formato %1, más nuevo que el de este programa (%2)")
                       .arg(format)
                       .arg(kFormatVersion));
        // A missing Type is reported here with its own message, since choice returns the fallback
        // without error for an absent key.
        if (!r.raw(kLayout, QStringLiteral("Type")))
            r.fail(kLayout, QString(), QStringLiteral("falta Type en la sección [Layout]"));
        result.type =
            ProjectType(r.choice(kLayout, QStringLiteral("Type"), kTypes, int(ProjectType::List)));
        result.name = r.text(kLayout, QStringLiteral("Name"));
        // Page sizes are in tenths of a millimetre: the defaults 2100 × 2970 are 210 × 297 mm, and
        // each side must be 100..100000.
        result.pageSize.setWidth(r.number(kLayout, QStringLiteral("PageWidth"), 2100, 100, 100000));
        result.pageSize.setHeight(
            r.number(kLayout, QStringLiteral("PageHeight"), 2970, 100, 100000));
    }
    if (!r.failed() && result.type == ProjectType::List &&
        document.sections().contains(kTable, Qt::CaseInsensitive))
        readTable(r, result);
    if (!r.failed() && result.type == ProjectType::List)
        readGroups(r, document, result);
    if (!r.failed() && result.type == ProjectType::Label)
        readLabels(r, result);
    // An object number seen twice, from two section names that give the same id, fails instead of
    // adding a second object with that id.
    QSet<int> ids; // looked up in constant time: a layout may hold thousands of objects
    // Objects are read and appended in the order document.sections() returns; reading stops at the
    // first failure.
    for (const QString& section : document.sections()) {
        if (r.failed())
            break;
        const int id = sectionNumber(section, kObjectPrefix);
        if (id > 0) {
            if (ids.contains(id)) {
                r.fail(section, QStringLiteral("Kind"),
                       QStringLiteral("la sección [%1] está repetida").arg(section));
                break;
            }
            ids.insert(id);
            readObject(r, section, id, result.type, result);
        }
    }
    // On failure the caller's layout is left untouched and the error is written only when a
    // pointer is given.
    if (r.failed()) {
        if (error)
            *error = r.error();
        return false;
    }
    *layout = std::move(result);
    return true;
}

bool load(const QString& path, Layout* layout, QString* error)
{
    base::IniDocument document;
    QString problem;
    // Existence is checked first so that a missing file gets its own message instead of a read
    // error.
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1: el archivo no existe").arg(path);
        return false;
    }
    if (!document.load(path, &problem)) {
        // The document's own message is used when it gives one; an empty one is replaced by a
        // generic one naming the path.
        if (error)
            *error = problem.isEmpty() ? QStringLiteral("%1: no se puede leer").arg(path) : problem;
        return false;
    }
    return read(document, path, layout, error);
}

} // namespace engine::layoutfile
