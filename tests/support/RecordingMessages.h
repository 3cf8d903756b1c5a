#pragma once

#include <QList>
#include <QString>

#include "base/Messages.h"

namespace base {

// Message boxes for tests: records every box instead of showing it and answers
// questions from a script.
class RecordingMessages final : public Messages
{
public:
    enum class Kind
    {
        Error,
        Information,
        Question
    };

    struct Box
    {
        Kind kind;
        QString text;
        QString title;   // as the caller gave it; empty when none was given
        QString caption; // what the box would show: title, or the application title
    };

    explicit RecordingMessages(QString applicationTitle = QStringLiteral("Main"))
        : m_applicationTitle(std::move(applicationTitle))
    {
    }

    void error(const QString& text, const QString& title = {}) override
    {
        record(Kind::Error, text, title);
    }
    void information(const QString& text, const QString& title = {}) override
    {
        record(Kind::Information, text, title);
    }
    // Answers with the next scripted answer; with none left, with defaultAnswer.
    bool question(const QString& text, const QString& title = {}) override
    {
        record(Kind::Question, text, title);
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }

    // Answers with the next scripted choice; with none left, Cancel.
    Answer questionOrCancel(const QString& text, const QString& title = {}) override
    {
        record(Kind::Question, text, title);
        return choices.isEmpty() ? Answer::Cancel : choices.takeFirst();
    }

    const Box& last() const { return boxes.constLast(); }
    QStringList texts() const
    {
        QStringList result;
        for (const Box& box : boxes)
            result.append(box.text);
        return result;
    }
    void clear() { boxes.clear(); }

    QList<Box> boxes;
    QList<bool> answers;
    QList<Answer> choices; // for questionOrCancel
    bool defaultAnswer = false;

private:
    void record(Kind kind, const QString& text, const QString& title)
    {
        boxes.append({kind, text, title, title.isEmpty() ? m_applicationTitle : title});
    }

    QString m_applicationTitle;
};

} // namespace base
