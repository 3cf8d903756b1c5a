/*
 * Turns a Layout into the INI sections of a layout file and saves it. write fills a
 * base::IniDocument one section at a time: the [Layout] header, the used names split into fields
 * and variables, then the table with one section per column and the group levels for list
 * projects, or the label grid for label projects, and last one section per object. save builds a
 * fresh UTF-8 document, calls write and leaves the writing of the file to the document. Values go
 * through the shared text helpers and word tables (kKinds, kAreas, kHAligns and so on) that the
 * reader matches against.
 */
#include "engine/LayoutFile.h"

#include "base/IniDocument.h"
#include "engine/LayoutFileWords.h"

namespace engine::layoutfile {

using namespace detail;

void write(const Layout& layout, base::IniDocument& document, const FieldClassifier& isField)
{
    auto set = [&](const QString& section, const QString& key, const QString& value) {
        document.setValue(section, key, value);
    };
    // Format is kFormatVersion only for a list project with at least one group level, and 1
    // otherwise; the same flag decides whether [Group.<n>] sections are written, so a format 1
    // file never carries them.
    const bool grouped = layout.type == ProjectType::List && !layout.groups.isEmpty();
    set(kLayout, QStringLiteral("Format"), QString::number(grouped ? kFormatVersion : 1));
    set(kLayout, QStringLiteral("Type"), wordFor(kTypes, int(layout.type)));
    set(kLayout, QStringLiteral("Name"), layout.name);
    set(kLayout, QStringLiteral("PageWidth"), numberText(layout.pageSize.width()));
    set(kLayout, QStringLiteral("PageHeight"), numberText(layout.pageSize.height()));

    QStringList fields, variables;
    // Without a classifier, every used name of a list project goes to Fields and every one of a
    // label project to Variables; names keep the order usedNames gives them.
    for (const QString& name : layout.usedNames()) {
        const bool field = isField ? isField(name) : layout.type == ProjectType::List;
        (field ? fields : variables) << name;
    }
    set(kUsed, QStringLiteral("Fields"), fields.join(QLatin1Char(';')));
    set(kUsed, QStringLiteral("Variables"), variables.join(QLatin1Char(';')));

    // The table is written only for list projects whose table is present; a label project writes
    // no [Table] even if its table is marked present.
    if (layout.type == ProjectType::List && layout.table.present) {
        const TableObject& t = layout.table;
        set(kTable, QStringLiteral("Rect"), rectText(t.rect));
        set(kTable, QStringLiteral("HeaderHeight"), numberText(t.headerHeight));
        set(kTable, QStringLiteral("RowHeight"), numberText(t.rowHeight));
        set(kTable, QStringLiteral("HeaderFont"), fontText(t.headerStyle));
        set(kTable, QStringLiteral("HeaderColor"), colorText(t.headerStyle.color));
        set(kTable, QStringLiteral("HeaderFill"), colorText(t.headerFill));
        set(kTable, QStringLiteral("Font"), fontText(t.rowStyle));
        set(kTable, QStringLiteral("Color"), colorText(t.rowStyle.color));
        set(kTable, QStringLiteral("ZebraFill"), colorText(t.zebraFill));
        set(kTable, QStringLiteral("Lines"), colorText(t.lineColor));
        set(kTable, QStringLiteral("Columns"), QString::number(t.columns.size()));
        for (int i = 0; i < t.columns.size(); ++i) {
            const TableColumn& c = t.columns[i];
            // Columns are numbered from 1, so the column at index 0 lands in [Column.1], matching
            // the reader's loop over 1..Columns. Only the horizontal bits of the alignment are
            // written.
            const QString section = kColumnPrefix + QString::number(i + 1);
            set(section, QStringLiteral("Header"), c.header);
            set(section, QStringLiteral("Expression"), c.expression);
            set(section, QStringLiteral("Width"), numberText(c.width));
            set(section, QStringLiteral("Align"),
                wordFor(kHAligns, c.alignment & Qt::AlignHorizontal_Mask));
            set(section, QStringLiteral("Format"), c.format);
            set(section, QStringLiteral("Wrap"), flagText(c.wrap));
        }
    }
    if (grouped) {
        for (int i = 0; i < layout.groups.size(); ++i) {
            const Group& g = layout.groups[i];
            // Levels are written in list order as 1, 2, 3… with no gap, the outermost first,
            // because the reader refuses a numbering with a hole.
            const QString section = kGroupPrefix + QString::number(i + 1);
            set(section, QStringLiteral("Key"), g.key);
            set(section, QStringLiteral("HeaderHeight"), numberText(g.headerHeight));
            set(section, QStringLiteral("FooterHeight"), numberText(g.footerHeight));
            set(section, QStringLiteral("NewPage"), flagText(g.newPage));
            set(section, QStringLiteral("RepeatHeader"), flagText(g.repeatHeader));
            set(section, QStringLiteral("KeepTogether"), flagText(g.keepWithFirstRow));
        }
    }
    // The label grid is written only for label projects, and nothing of it is written for list
    // projects.
    if (layout.type == ProjectType::Label) {
        const LabelGrid& g = layout.labels;
        set(kLabels, QStringLiteral("LabelWidth"), numberText(g.labelWidth));
        set(kLabels, QStringLiteral("LabelHeight"), numberText(g.labelHeight));
        set(kLabels, QStringLiteral("Columns"), QString::number(g.columns));
        set(kLabels, QStringLiteral("Rows"), QString::number(g.rows));
        set(kLabels, QStringLiteral("GapX"), numberText(g.gapX));
        set(kLabels, QStringLiteral("GapY"), numberText(g.gapY));
        set(kLabels, QStringLiteral("MarginLeft"), numberText(g.marginLeft));
        set(kLabels, QStringLiteral("MarginTop"), numberText(g.marginTop));
        set(kLabels, QStringLiteral("Fill"), wordFor(kFills, int(g.order)));
        set(kLabels, QStringLiteral("StartAt"), QString::number(g.startAt));
        set(kLabels, QStringLiteral("Stock"), g.stock);
    }
    for (const LayoutObject& o : layout.objects) {
        // One section per object, named by its id (id 7 gives [Object.7]), written in the layout's
        // drawing order.
        const QString section = kObjectPrefix + QString::number(o.id);
        set(section, QStringLiteral("Kind"), wordFor(kKinds, int(o.kind)));
        // Area and Group exist only in list projects; Group is written just for objects in a group
        // band, since the reader requires it there and checks it against the number of levels.
        if (layout.type == ProjectType::List) {
            set(section, QStringLiteral("Area"), wordFor(kAreas, int(o.area)));
            if (isGroupArea(o.area))
                set(section, QStringLiteral("Group"), QString::number(o.group));
        }
        set(section, QStringLiteral("Rect"), rectText(o.rect));
        // Each kind writes only the keys it uses, the same keys the reader reads back for that
        // kind.
        switch (o.kind) {
        case ObjectKind::Text:
            set(section, QStringLiteral("Text"), o.text);
            set(section, QStringLiteral("Font"), fontText(o.style));
            set(section, QStringLiteral("Color"), colorText(o.style.color));
            set(section, QStringLiteral("Align"),
                wordFor(kHAligns, o.style.alignment & Qt::AlignHorizontal_Mask));
            set(section, QStringLiteral("VAlign"),
                wordFor(kVAligns, o.style.alignment & Qt::AlignVertical_Mask));
            set(section, QStringLiteral("Wrap"), flagText(o.style.wordWrap));
            break;
        case ObjectKind::Line:
            set(section, QStringLiteral("Pen"), colorText(o.pen));
            set(section, QStringLiteral("PenWidth"), numberText(o.penWidth));
            break;
        case ObjectKind::Rect:
            set(section, QStringLiteral("Pen"), colorText(o.pen));
            set(section, QStringLiteral("PenWidth"), numberText(o.penWidth));
            set(section, QStringLiteral("Fill"), colorText(o.fill));
            break;
        // Images keep their source in the object's text field, as barcodes do; Source is the key
        // for both.
        case ObjectKind::Image:
            set(section, QStringLiteral("Source"), o.text);
            set(section, QStringLiteral("Folder"), o.imageFolder);
            set(section, QStringLiteral("Pen"), colorText(o.pen));
            set(section, QStringLiteral("PenWidth"), numberText(o.penWidth));
            break;
        case ObjectKind::Barcode:
            set(section, QStringLiteral("Source"), o.text);
            set(section, QStringLiteral("Barcode"), o.barcodeType);
            set(section, QStringLiteral("Caption"), flagText(o.barcodeCaption));
            set(section, QStringLiteral("Font"), fontText(o.style));
            set(section, QStringLiteral("Color"), colorText(o.style.color));
            break;
        }
    }
}

// Whether the file is written, and the error text on failure, come from the document's own save.
bool save(const QString& path, const Layout& layout, QString* error, const FieldClassifier& isField)
{
    base::IniDocument document;
    document.setEncoding(base::IniDocument::Encoding::Utf8);
    write(layout, document, isField);
    return document.save(path, error);
}

} // namespace engine::layoutfile
