#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

namespace report {
struct AppContext;
}

namespace windows {

// What the login window does, without the window: one sign-in attempt against
// the users table, the count of failed attempts, and the members it sets in the
// shared data. The window wires its controls to this and opens what follows.
class LoginLogic final
{
public:
    static constexpr int kMaxIntentos = 3;

    enum class Outcome
    {
        SignedIn,   // connected, user and password accepted, procedure installed
        Refused,    // counted as a failed attempt
        NotCounted, // configuration or connection problem: try again freely
    };

    struct Hooks
    {
        std::function<void()> openSettings;     // the settings window, modally
        std::function<void()> installProcedure; // Actualizadb, on the new connection
        std::function<QDate()> today;           // the workstation's local date
    };

    LoginLogic(report::AppContext& context, Hooks hooks);

    // Declares the login's members of the shared data and zeroes the count.
    void inicia();
    // A user name came on the command line: sign in without a password.
    bool hasCommandLineUser() const;
    // After a refused command-line sign-in the name is dropped, so the next
    // attempt is an ordinary one with user and password.
    void dropCommandLineUser();

    Outcome ClickBtnAcceder(const QString& userField, const QString& passwordField);

    int nIntentos() const { return m_nIntentos; }
    bool attemptsExhausted() const { return m_nIntentos >= kMaxIntentos; }
    const QByteArray& encriptado() const { return m_encriptado; }

    static QString userQuery(const QString& today8, const QString& user);

private:
    Outcome refuse();

    report::AppContext& m_context;
    Hooks m_hooks;
    int m_nIntentos = 0;
    QByteArray m_encriptado;
};

} // namespace windows
