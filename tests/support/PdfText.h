#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF as pdftotext lays it out, or empty when it cannot be read:
// what a clerk would see on the printed page, for tests to look for.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
