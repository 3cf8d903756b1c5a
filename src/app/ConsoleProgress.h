#pragma once

#include <cstdio>

#include <QString>

#include "engine/EngineUi.h"

namespace app {

// The engine's progress box of the batch mode, on standard error. On a terminal
// it is one line rewritten in place at every whole percentage and ended when the
// job ends; into a file or a pipe (a scheduled job's log) it writes a line at
// each tenth of the way, so a long job does not fill the log.
class ConsoleProgress final : public engine::ProgressBox
{
public:
    ConsoleProgress(std::FILE* out, bool terminal);
    ~ConsoleProgress() override;

    void setText(const QString& text, int percent) override;
    bool cancelled() const override { return false; }

    // Whether a stream is a terminal.
    static bool isTerminal(std::FILE* stream);

private:
    void write(const QByteArray& bytes);

    std::FILE* m_out;
    bool m_terminal;
    int m_last = -1;
    qsizetype m_shownWidth = 0; // of the line in place, to blank out a longer one
};

} // namespace app
