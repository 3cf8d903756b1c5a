#pragma once

#include <QList>
#include <QString>

#include "base/FileDialogs.h"

namespace base {

// File dialogs for tests: answers every dialog with the next scripted file name
// (an empty name, or none left, is a cancelled dialog) and records each request.
class ScriptedFileDialogs final : public FileDialogs
{
public:
    enum class Kind
    {
        Open,
        Save
    };

    struct Request
    {
        Kind kind;
        QString title;
        QString directory;
        QString filter;
    };

    QString getOpenFileName(QObject*, const QString& title, const QString& directory,
                            const QString& filter) override
    {
        return answer(Kind::Open, title, directory, filter);
    }
    QString getSaveFileName(QObject*, const QString& title, const QString& directory,
                            const QString& filter) override
    {
        return answer(Kind::Save, title, directory, filter);
    }

    QList<QString> answers;
    QList<Request> requests;

private:
    QString answer(Kind kind, const QString& title, const QString& directory, const QString& filter)
    {
        requests.append({kind, title, directory, filter});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

} // namespace base
