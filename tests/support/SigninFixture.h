/*
 * Gives sign-in tests a temporary program folder and an application context that points at it.
 * useDatabase writes the connection entries into Report.ini, creates a SQLite database with a user
 * table and the company tables, and makes the program folder the working folder. signIn opens the
 * shared connection on that database without asking for it to be created, so useDatabase has to
 * run first. The relative name nomina.db is found through the working folder that useDatabase
 * sets.
 */
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "report/AppContext.h"
#include "base/Profile.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"

// A program folder for the sign-in windows, with an optional small payroll
// database named in its Report.ini.
struct SigninFixture
{
    QTemporaryDir programFolder;
    base::XAppData appData;
    base::RecordingMessages messages;
    // Built from appData and messages, which are declared above it and are therefore constructed
    // first.
    report::AppContext context{.appData = appData, .messages = messages};

    // The folder path with a trailing separator.
    SigninFixture() { context.cDirectory = programFolder.path() + QLatin1Char('/'); }
    QString iniPath() const { return programFolder.filePath(QStringLiteral("Report.ini")); }

    // A payroll database beside the program, named relative to its folder, with
    // the user ana (password abc) and the given companies; the program folder is
    // also the working folder.
    void useDatabase(int companies)
    {
        // QVERIFY returns from this function on failure, so nothing below runs when the working
        // folder cannot be changed.
        QVERIFY(QDir::setCurrent(programFolder.path()));
        const QString section = QStringLiteral("CONEXION");
        base::profile::setEntry(iniPath(), section, QStringLiteral("PROVIDER"),
                                QStringLiteral("SQLITE"));
        base::profile::setEntry(iniPath(), section, QStringLiteral("DATABASE"),
                                QStringLiteral("nomina.db"));
        db::ConnectOptions options;
        // Only this call asks for the database to be created; signIn leaves the option unset.
        options.createDatabase = true;
        options.programDirectory = context.cDirectory;
        db::Conexion connection;
        connection.Open(QStringLiteral("provider=SQLITE;database=nomina.db"), options);
        db::Recordset sql(&connection);
        sql.Open(QStringLiteral("CREATE TABLE usuarios (usuario varchar(20), password "
                                "varchar(20), expiracion datetime)"));
        sql.Open(QStringLiteral("insert into usuarios values('ana','jjm','20991231')"));
        sql.Open(QStringLiteral(
            "CREATE TABLE v_resumenemp (empresa numeric(3,0), nombre_empresa varchar(60), Emps "
            "int, mes_operacion int, ayo_operacion int, direccion_empresa varchar(60), "
            "poblacion_empresa varchar(60), rfc_empresa varchar(15), colonia_empresa "
            "varchar(60), codigo_postal_empresa varchar(5), representante_legal varchar(60), "
            "puesto_representante varchar(60), zona_geografica varchar(2), actividad_empresa "
            "varchar(60))"));
        sql.Open(QStringLiteral("CREATE TABLE empresas (empresa numeric(3,0), mascara "
                                "varchar(20))"));
        // Companies are numbered from 1. For example, companies = 2 adds "Empresa 1" with RFC1 and
        // "Empresa 2" with RFC2 to v_resumenemp, plus one row per company in empresas. Zero or a
        // negative count leaves both tables empty.
        for (int company = 1; company <= companies; ++company) {
            const QString number = QString::number(company);
            // The % operator is QStringBuilder concatenation. The single quotes inside the
            // literals are part of the SQL.
            sql.Open(u"insert into v_resumenemp values(" % number % u",'Empresa " % number %
                     u"',10,3,2026,'Dir','Pob','RFC" % number %
                     u"','Col','64000','Rep','Puesto','A','Act')");
            sql.Open(u"insert into empresas values(" % number % u",'99 99 999')");
        }
    }

    // The shared connection, as a sign-in leaves it.
    void signIn()
    {
        db::ConnectOptions options;
        options.programDirectory = context.cDirectory;
        // Replaces any connection left by an earlier call. The recordset is built on the new
        // connection's pointer, so the connection has to exist first.
        appData.oOdbc = base::makeOwned<db::Conexion>();
        appData.oOdbc->Open(QStringLiteral("provider=SQLITE;database=nomina.db"), options);
        appData.oRs = base::makeOwned<db::Recordset>(appData.oOdbc.get());
    }

    // Runs before the members are destroyed, so the program folder is no longer the working folder
    // when QTemporaryDir removes it.
    ~SigninFixture() { QDir::setCurrent(QDir::tempPath()); }
};
