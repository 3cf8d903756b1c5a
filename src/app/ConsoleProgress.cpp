/*
 * Reports a job's progress on a stream. On a terminal it keeps one line, rewritten in place after
 * a carriage return and padded with spaces to blank out what is left of a longer earlier line.
 * Elsewhere it writes a new line only when the percentage enters a new tenth.
 */
#include "app/ConsoleProgress.h"

#include <unistd.h>

namespace app {

ConsoleProgress::ConsoleProgress(std::FILE* out, bool terminal) : m_out(out), m_terminal(terminal)
{
}

ConsoleProgress::~ConsoleProgress()
{
    // The line in place ends with the job, so that what follows starts a line.
    if (m_terminal && m_last >= 0)
        write("\n");
}

bool ConsoleProgress::isTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) == 1;
}

void ConsoleProgress::setText(const QString& text, int percent)
{
    if (percent == m_last)
        return;
    // Off a terminal, after 23 is shown, 24 to 29 are dropped and 30 is written. 100 is always
    // written unless it was the last value shown.
    if (!m_terminal && m_last >= 0 && percent / 10 == m_last / 10 && percent < 100)
        return;
    m_last = percent;
    const QString line = QStringLiteral("%1: %2%").arg(text).arg(percent);
    if (!m_terminal) {
        write(line.toLocal8Bit() + '\n');
        return;
    }
    const qsizetype width = line.size();
    // A shown line of 12 characters followed by one of 9 gets 3 spaces of padding.
    const QString padding(qMax<qsizetype>(0, m_shownWidth - width), u' ');
    m_shownWidth = width;
    write('\r' + (line + padding).toLocal8Bit());
}

void ConsoleProgress::write(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    std::fflush(m_out);
}

} // namespace app
