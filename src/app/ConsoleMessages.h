#pragma once

#include <cstdio>

#include "base/Messages.h"

namespace app {

// Message boxes for the modes without windows: errors go to standard error,
// information to standard output, and a question, having no one to answer it,
// is answered no.
class ConsoleMessages final : public base::Messages
{
public:
    void error(const QString& text, const QString& title = {}) override
    {
        print(stderr, title, text);
    }
    void information(const QString& text, const QString& title = {}) override
    {
        print(stdout, title, text);
    }
    bool question(const QString& text, const QString& title = {}) override
    {
        print(stderr, title, text + QStringLiteral(" (no)"));
        return false;
    }

private:
    static void print(std::FILE* stream, const QString& title, const QString& text)
    {
        QString line = title.isEmpty() ? text : title + QStringLiteral(": ") + text;
        line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fputs(line.toLocal8Bit().constData(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
};

} // namespace app
