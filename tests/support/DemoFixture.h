#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "report/AppContext.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "db/demo/DemoDatabase.h"
#include "report/PrintQueries.h"
#include "windows/CompanySelection.h"
#include "windows/LoginLogic.h"

// A demo payroll database in a temporary folder with its Report.ini, signed in
// as the command line signs in and with its first company entered: the
// application data as the print job and the designer find it.
class DemoFixture
{
public:
    QTemporaryDir folder;
    base::XAppData appData;
    base::RecordingMessages messages;
    report::AppContext context{appData, messages};
    QString error;
    int empresa = 0;
    // Set before prepare(): draw the employees' photos in Fotos/, which the
    // foto column names relative to the fixture's folder ("Fotos/001-000001.jpg").
    bool withPhotos = false;

    // The database and its Report.ini, nobody signed in.
    bool prepare(int employees)
    {
        try {
            db::demo::DemoOptions options;
            options.employees = employees;
            if (withPhotos) {
                options.photoDirectory = folder.filePath("Fotos");
                options.photoReference = QStringLiteral("Fotos");
            }
            db::demo::createDemoDatabase(databaseFile(), options);
        } catch (const db::DbError& e) {
            error = e.message();
            return false;
        }
        writeReportIni();
        return true;
    }

    bool create(int employees)
    {
        if (!prepare(employees))
            return false;
        context.cDirectory = folder.path() + u'/';
        appData.cUsuNom = QStringLiteral("DEMO");
        windows::LoginLogic login(context, {{}, [this] { db::Actualizadb(*appData.oRs); }, {}});
        login.inicia();
        if (login.ClickBtnAcceder(appData.cUsuNom, QString()) !=
            windows::LoginLogic::Outcome::SignedIn) {
            error = "sign-in refused: " + messages.texts().join(" / ");
            return false;
        }
        windows::CompanySelection selection(context);
        selection.InitialWnd();
        if (!selection.ClickEntrar(0, folder.path())) {
            error = "company refused: " + messages.texts().join(" / ");
            return false;
        }
        empresa = appData.aEmpresa.value(0).toString().trimmed().toInt();
        messages.clear();
        return true;
    }

    QString databaseFile() const { return folder.filePath("demo.db"); }

    void writeReportIni() const
    {
        QFile ini(folder.filePath("Report.ini"));
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ini.write("[CONEXION]\nPROVIDER=SQLITE\nSERVER=(local)\nDATABASE=" +
                      databaseFile().toUtf8() + "\nMOTOR=SQLSERVER\nUsuario=sa\nPassw=demo\n");
        }
    }

    // A layout file whose used identifiers are `used`, and optionally more
    // sections of the layout itself.
    QString layout(const QString& name, const QString& used, const QByteArray& body = {}) const
    {
        QDir(folder.path()).mkpath("Informes");
        const QString path = folder.filePath("Informes/" + name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(body + "\n[UsedIdentifiers]\nFields=" + used.toUtf8() + "\n");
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
};
