/*
 * Test helpers for the report engine: builders for a list layout and a label layout with fixed
 * geometry, a saver that aborts the run on failure, and a driver for TMotorReportes that declares
 * fields, feeds records and collects preview texts. feedListing takes a per-record callback, such
 * as a lambda around setEmployee, to set each record's fields before PrintFields.
 */
#pragma once

// Layouts and record feeding shared by the engine tests.

#include <QDir>
#include <QString>

#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "engine/PreviewFile.h"
#include "report/TMotorReportes.h"

namespace fixtures {

// These field names match the bracketed expressions used in listing(), so values defined under
// them reach the layout.
inline const QString kSurname = QStringLiteral("Personales.01 Apellido paterno");
inline const QString kPay = QStringLiteral("Generales.22 Cuota diaria");
inline const QString kCode = QStringLiteral("Generales.02 Numero de empleado");
inline const QString kCompany = QStringLiteral("Empresa.Nombre");

// Builds a plain text object; the parameter is named template_ because template is a keyword.
inline engine::LayoutObject text(int id, engine::Area area, QRectF rect, QString template_)
{
    engine::LayoutObject o;
    o.id = id;
    o.kind = engine::ObjectKind::Text;
    o.area = area;
    o.rect = rect;
    o.text = std::move(template_);
    return o;
}

// A listing whose table holds exactly `rowsPerPage` rows: page header with the
// company, footer "Página N de M", columns surname and pay.
inline engine::Layout listing(int rowsPerPage, double endAreaHeight = 0.0)
{
    engine::Layout l;
    l.type = engine::ProjectType::List;
    l.name = QStringLiteral("Listado de prueba");
    // The footer uses Page() and PageCount() so that tests can check page numbering.
    l.objects << text(1, engine::Area::Header, QRectF(100, 100, 1900, 80),
                      QStringLiteral("[Empresa.Nombre]"))
              << text(2, engine::Area::Footer, QRectF(100, 2800, 1900, 60),
                      QStringLiteral("Página {Page()} de {PageCount()}"));
    // Each report-end box starts 10 down and is 10 shorter than the area, so a height of 100 gives
    // two boxes at y 10, each 90 tall.
    if (endAreaHeight > 0) {
        l.objects << text(3, engine::Area::ReportEnd, QRectF(100, 10, 900, endAreaHeight - 10),
                          QStringLiteral("Total: {Count()} empleados"))
                  << text(4, engine::Area::ReportEnd, QRectF(1000, 10, 900, endAreaHeight - 10),
                          QStringLiteral(
                              "Suma: {Format(Sum([Generales.22 Cuota diaria]), \"#,##0.00\")}"));
    }
    engine::TableObject& t = l.table;
    t.present = true;
    t.headerHeight = 60;
    t.rowHeight = 50;
    // A little spare room that is less than a row.
    t.rect = QRectF(100, 300, 1900, t.headerHeight + rowsPerPage * t.rowHeight + 30);
    engine::TableColumn surname;
    surname.header = QStringLiteral("Apellido");
    surname.expression = QStringLiteral("[Personales.01 Apellido paterno]");
    surname.width = 1000;
    engine::TableColumn pay;
    pay.header = QStringLiteral("Cuota");
    pay.expression = QStringLiteral("[Generales.22 Cuota diaria]");
    pay.width = 900;
    pay.alignment = Qt::AlignRight;
    pay.format = QStringLiteral("#,##0.00");
    t.columns << surname << pay;
    return l;
}

// A label layout with columns × rows labels of 856 × 540, 50/40 gaps and 150/100 margins; order
// and startAt pass through unchanged.
inline engine::Layout badges(int columns, int rows, engine::FillOrder order, int startAt = 1)
{
    engine::Layout l;
    l.type = engine::ProjectType::Label;
    l.name = QStringLiteral("Gafetes de prueba");
    l.labels.labelWidth = 856;
    l.labels.labelHeight = 540;
    l.labels.columns = columns;
    l.labels.rows = rows;
    l.labels.gapX = 50;
    l.labels.gapY = 40;
    l.labels.marginLeft = 150;
    l.labels.marginTop = 100;
    l.labels.order = order;
    l.labels.startAt = startAt;
    l.objects << text(1, engine::Area::Header, QRectF(20, 20, 800, 60),
                      QStringLiteral("[Empleado.03 Apellido paterno]"));
    return l;
}

inline QString save(const QDir& dir, const QString& name, const engine::Layout& layout)
{
    const QString path = dir.filePath(name);
    QString error;
    // qFatal ends the test run, so callers never receive a path to a failed save.
    if (!engine::layoutfile::save(path, layout, &error))
        qFatal("cannot save layout: %s", qPrintable(error));
    return path;
}

// The listing print loop of the print job: a first Print, then PrintFields per
// record, feeding a record again after -998 and a Print; then PrintFieldsEnd
// while -998 and PrintEnd. Returns the records that were fed twice.
struct FeedResult
{
    // Indices of the records for which PrintFields returned -998.
    QList<int> repeated;
    // How many times PrintFieldsEnd returned -998.
    int endRepeats = 0;
    // The last PrintFieldsEnd result, once the loop stops.
    int lastResult = 0;
    int endResult = 0;
};

inline FeedResult feedListing(report::TMotorReportes& motor, int records,
                              const std::function<void(int)>& setFields)
{
    FeedResult out;
    // Any nonzero result other than -998 ends feeding early; after -998, feeding goes on only if
    // the following Print returns 0, and the same index i is set again.
    int r = motor.Print();
    int i = 0;
    while (r == 0 && i < records) {
        setFields(i);
        r = motor.PrintFields();
        if (r == -998) {
            out.repeated << i;
            r = motor.Print();
            continue;
        }
        ++i;
    }
    // guard caps PrintFieldsEnd at 100 calls, so an engine that keeps returning -998 cannot hang
    // the test.
    int guard = 0;
    do {
        r = motor.PrintFieldsEnd();
        if (r == -998)
            ++out.endRepeats;
    } while (r == -998 && ++guard < 100);
    out.lastResult = r;
    // PrintEnd runs whatever PrintFieldsEnd returned.
    out.endResult = motor.PrintEnd(0);
    return out;
}

inline void setEmployee(report::TMotorReportes& motor, int i)
{
    // Record i gets the surname EmpNNNN padded to four digits (3 becomes Emp0003), a pay of 100 +
    // i and the code i.
    motor.DefineFieldExt(kSurname, QStringLiteral("Emp%1").arg(i, 4, 10, QLatin1Char('0')),
                         report::TMotorReportes::kText);
    motor.DefineFieldExt(kPay, QString::number(100 + i), report::TMotorReportes::kNumber);
    motor.DefineFieldExt(kCode, QString::number(i), report::TMotorReportes::kNumber);
}

inline void declareListing(report::TMotorReportes& motor)
{
    // Declares the company variable and the three fields with their types; the texts given here
    // are labels, and setEmployee sets per-record values under the same names.
    motor.DefineFieldStart();
    motor.DefineVariableStart();
    motor.DefineVariableExt(kCompany, QStringLiteral("Aceros del Norte"),
                            report::TMotorReportes::kText);
    motor.DefineFieldExt(kSurname, QStringLiteral("Apellido paterno"),
                         report::TMotorReportes::kText);
    motor.DefineFieldExt(kPay, QStringLiteral("Cuota diaria"), report::TMotorReportes::kNumber);
    motor.DefineFieldExt(kCode, QStringLiteral("Numero de empleado"),
                         report::TMotorReportes::kNumber);
}

// Texts of one preview page, in drawing order.
inline QStringList pageTexts(const engine::PreviewReader& reader, int index)
{
    QStringList out;
    // Only Text items are kept, in the order they are drawn; other draw items are skipped.
    for (const engine::DrawItem& item : reader.page(index).items)
        if (item.kind == engine::DrawItem::Kind::Text)
            out << item.text;
    return out;
}

} // namespace fixtures
