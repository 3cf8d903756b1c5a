#pragma once

#include <QDir>
#include <QString>

#include "engine/Layout.h"
#include "engine/LayoutFile.h"

// A listing and a badge layout over the demo database, saved the way the
// designer saves them (with their used identifiers).
namespace demolayouts {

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

inline engine::TableColumn column(QString header, QString expression, double width)
{
    engine::TableColumn c;
    c.header = std::move(header);
    c.expression = std::move(expression);
    c.width = width;
    return c;
}

// Company name on top; employee number, full name and daily pay per line.
inline engine::Layout listing()
{
    engine::Layout l;
    l.type = engine::ProjectType::List;
    l.name = QStringLiteral("Empleados");
    l.objects << text(1, engine::Area::Header, QRectF(100, 100, 1900, 80),
                      QStringLiteral("[Empresa.Nombre]"));
    engine::TableObject& t = l.table;
    t.present = true;
    t.rect = QRectF(100, 250, 1900, 2500);
    t.columns << column("Número", "[Generales.02 Numero de empleado]", 300)
              << column("Nombre", "[Generales.03 Nombre completo]", 1100)
              << column("Cuota", "[Generales.22 Cuota diaria]", 500);
    return l;
}

// Two badges across, four down: number and name of each employee.
inline engine::Layout badges()
{
    engine::Layout l;
    l.type = engine::ProjectType::Label;
    l.name = QStringLiteral("Gafetes");
    l.labels.labelWidth = 856;
    l.labels.labelHeight = 540;
    l.labels.columns = 2;
    l.labels.rows = 4;
    l.labels.gapX = 50;
    l.labels.gapY = 40;
    l.labels.marginLeft = 150;
    l.labels.marginTop = 100;
    l.objects << text(1, engine::Area::Header, QRectF(30, 30, 800, 70),
                      QStringLiteral("[Empresa.03 Nombre de la empresa]"))
              << text(2, engine::Area::Header, QRectF(30, 150, 800, 70),
                      QStringLiteral("No. [Empleado.02 Código de empleado]"))
              << text(3, engine::Area::Header, QRectF(30, 250, 800, 70),
                      QStringLiteral("[Empleado.05 Nombre] [Empleado.03 Apellido paterno]"));
    return l;
}

inline QString save(const QString& path, const engine::Layout& layout)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!engine::layoutfile::save(path, layout, &error))
        qFatal("cannot save layout: %s", qPrintable(error));
    return path;
}

} // namespace demolayouts
