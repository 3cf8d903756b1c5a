#pragma once

#include <QDateTime>
#include <QString>

namespace app {

// An error that no part of the program caught: what went wrong and where.
struct ErrorDetails
{
    QDateTime time;
    QString message; // the exception's text
    QString where;   // the object and event that were being handled
};

inline constexpr const char* kErrorLogName = "Error.log";

// The text written to Error.log.
QString formatErrorLog(const ErrorDetails& details);

// Writes Error.log in folder, replacing the one left by an earlier error.
// Returns the file's path, or an empty string (with error set) when it cannot be
// written.
QString writeErrorLog(const QString& folder, const ErrorDetails& details, QString* error = nullptr);

} // namespace app
