#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/AppContext.h"
#include "app/RecordingMessages.h"
#include "app/XAppData.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/demo/DemoDatabase.h"
#include "report/PrintQueries.h"

// A demo payroll database in a temporary folder, signed in and with its first
// company entered, as the print job and the designer find the application data.
class DemoFixture
{
public:
    QTemporaryDir folder;
    app::XAppData appData;
    app::RecordingMessages messages;
    app::AppContext context{appData, messages};
    QString error;
    int empresa = 0;

    bool create(int employees)
    {
        try {
            db::demo::DemoOptions options;
            options.employees = employees;
            const QString file = folder.filePath("demo.db");
            db::demo::createDemoDatabase(file, options);
            appData.oOdbc = app::makeOwned<db::Conexion>();
            appData.oOdbc->Open("provider=SQLITE;server=(local);database=" + file);
            appData.oRs = app::makeOwned<db::Recordset>(appData.oOdbc.get());
            installProcedure();
            enterCompany(db::demo::demoCompanies().value(0));
        } catch (const db::DbError& e) {
            error = e.message();
            return false;
        }
        return true;
    }

    // A layout file whose used identifiers are `used`.
    QString layout(const QString& name, const QString& used) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("[UsedIdentifiers]\nFields=" + used.toUtf8() + "\n");
        return path;
    }

    // The filter text of every employee of the company, any status.
    QString allEmployees() const
    {
        return " Where m.empresa=" + appData.aEmpresa.value(0).toString() +
               " and (a.tiponom in (1,2,3,4,5,6))";
    }

    // Employee codes of the listing query with no optional group.
    QList<int> codes(const QString& conditionAndOrder) const
    {
        db::Recordset rs(appData.oOdbc.get());
        rs.Open(report::listingQuery({"Hoals",
                                      appData.cNiveles,
                                      appData.cJoinNiveles,
                                      appData.aEmpresa.value(4).toInt(),
                                      false,
                                      conditionAndOrder,
                                      {}}));
        QList<int> list;
        for (; !rs.Eof(); rs.MoveNext())
            list.append(rs.Fields("codigo").toInt());
        return list;
    }
    int count(const QString& condition) const { return int(codes(condition).size()); }

    QString companyName() const
    {
        db::Recordset rs(appData.oOdbc.get());
        rs.Open("Select nombre_empresa from empresas where empresa=" + QString::number(empresa));
        return rs.Fields(0).toString();
    }

private:
    void installProcedure();
    void enterCompany(int number)
    {
        empresa = number;
        db::Recordset rs(appData.oOdbc.get());
        rs.Open("Select ayo_operacion, mascara from empresas where empresa=" +
                QString::number(number));
        QVariantList row(14);
        row[0] = QStringLiteral("%1").arg(number, 5);
        row[4] = rs.Fields("ayo_operacion").toInt();
        appData.aEmpresa = row;
        enterLevels(rs.Fields("mascara").toString());
    }
    void enterLevels(const QString& mask);
};
