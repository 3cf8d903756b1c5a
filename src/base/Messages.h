#pragma once

#include <QString>

namespace base {

// The three kinds of modal box every window uses. A box raised without a title
// of its own carries the application title; a carriage return in a text breaks
// the line. Windows reach boxes only through this interface, so tests replace it
// with a recorder.
class Messages
{
public:
    virtual ~Messages() = default;
    virtual void error(const QString& text, const QString& title = {}) = 0;
    virtual void information(const QString& text, const QString& title = {}) = 0;
    virtual bool question(const QString& text, const QString& title = {}) = 0; // yes -> true

    enum class Answer
    {
        Yes,
        No,
        Cancel
    };
    // A question that may also be called off ("Sí", "No", "Cancelar"), such as
    // whether to save before closing. Boxes without a cancel button answer yes or no.
    virtual Answer questionOrCancel(const QString& text, const QString& title = {})
    {
        return question(text, title) ? Answer::Yes : Answer::No;
    }
};

} // namespace base
