/*
 * Checks a clerk's sign-in. inicia registers the shared slots in XAppData and resets the attempt
 * counter. ClickBtnAcceder then reads the connection settings, opens the shared connection and
 * recordset in appData, looks the user up among unexpired users, and compares the scrambled
 * password with the stored one. Refusals go through refuse and count an attempt; configuration and
 * connection failures return NotCounted. Hooks let the caller open the settings window, install
 * the procedure after sign-in and supply today's date.
 */
#include "windows/LoginLogic.h"

#include <QFileInfo>

#include <exception>
#include <utility>

#include "report/AppContext.h"
#include "base/Dates.h"
#include "base/Messages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqlLiteral.h"
#include "windows/ConnectionFailure.h"
#include "windows/ConnectionSettings.h"
#include "windows/PasswordScrambler.h"

namespace windows {

LoginLogic::LoginLogic(report::AppContext& context, Hooks hooks)
    : m_context(context), m_hooks(std::move(hooks))
{
}

void LoginLogic::inicia()
{
    base::XAppData& data = m_context.appData;
    data.AddData(QStringLiteral("oOdbc"));
    data.AddData(QStringLiteral("oRs"));
    data.AddData(QStringLiteral("cUsuario"));
    data.AddData(QStringLiteral("oCampos"));
    data.AddData(QStringLiteral("lAvi_Imss"), false);
    m_nIntentos = 0;
    // A user given on the command line becomes cUsuario at once.
    if (hasCommandLineUser())
        data.cUsuario = data.cUsuNom;
}

bool LoginLogic::hasCommandLineUser() const
{
    return !m_context.appData.cUsuNom.isEmpty();
}

void LoginLogic::dropCommandLineUser()
{
    m_context.appData.cUsuNom.clear();
}

// Expiry is compared with the date literal as text, and the user goes through likeLiteral, so the
// name is matched with LIKE.
QString LoginLogic::userQuery(const QString& today8, const QString& user)
{
    return u"Select usuario,password from usuarios where expiracion>='" % today8 %
           u"' and usuario like" % db::likeLiteral(user);
}

LoginLogic::Outcome LoginLogic::refuse()
{
    ++m_nIntentos;
    return Outcome::Refused;
}

LoginLogic::Outcome LoginLogic::ClickBtnAcceder(const QString& userField,
                                                const QString& passwordField)
{
    base::XAppData& data = m_context.appData;
    base::Messages& messages = m_context.messages;
    // A command-line user skips the blank-name check and, once found and unexpired, is signed in
    // whatever the password field holds.
    const bool fromCommandLine = hasCommandLineUser();

    if (userField.trimmed().isEmpty() && !fromCommandLine) {
        messages.information(
            QStringLiteral("Esta tratando de accesar sin teclear el nombre del usuario"),
            QStringLiteral("Usuario en blanco"));
        return refuse();
    }

    // The settings hook runs only when the file is missing; the file is then read whether or not
    // the hook created it.
    if (!QFileInfo::exists(reportIniPath(m_context.cDirectory)) && m_hooks.openSettings)
        m_hooks.openSettings();

    const ConnectionSettings settings =
        ConnectionSettings::read(reportIniPath(m_context.cDirectory));
    if (!settings.problem.isEmpty()) {
        // The defaults would connect somewhere the clerk never chose.
        messages.error(settings.problem, QStringLiteral("Fallo en de configuración"));
        return Outcome::NotCounted;
    }
    if (!settings.isCorrectForLogin()) {
        messages.error(QStringLiteral("La configuración grabada es incorrecta, \r"
                                      "favor de configurar correctamente"),
                       QStringLiteral("Fallo en de configuración"));
        return Outcome::NotCounted;
    }

    // The recordset goes first: it must not outlive the connection it is bound to.
    data.oRs = base::noObject<db::Recordset>();
    data.oOdbc = base::makeOwned<db::Conexion>();
    data.oRs = base::makeOwned<db::Recordset>();
    const QString serverText =
        QStringLiteral("No se pudo establecer la conexión con el servidor. ");
    try {
        data.oOdbc->Open(settings.loginConnectionString(),
                         settings.connectOptions(m_context.cDirectory));
    } catch (const db::DbError& error) {
        const ConnectionFailure failure = connectionFailure(error, serverText);
        messages.error(failure.text, failure.title);
        return Outcome::NotCounted;
    } catch (const std::exception&) {
        messages.error(serverText, QStringLiteral("Error en la conexión"));
        return Outcome::NotCounted;
    }
    // Bound only after Open succeeds; on failure appData keeps an unopened connection and an
    // unbound recordset.
    data.oRs->setActiveConnection(data.oOdbc.get());
    data.oRs->setTimeout(settings.timeout);

    data.cUsuario = fromCommandLine ? data.cUsuNom : userField;

    const QDate today = m_hooks.today ? m_hooks.today() : QDate::currentDate();
    db::Recordset users(data.oOdbc.get());
    users.setTimeout(settings.timeout);
    users.Open(userQuery(base::dates::toSqlLiteral(today), data.cUsuario));
    if (users.Eof()) {
        users.Close();
        messages.error(QStringLiteral("Favor de comunicarse con el administrador de la nómina "
                                      "ya que el usuario no existe"),
                       QStringLiteral("Usuario no valido"));
        return refuse();
    }

    // The bytes are kept even when the comparison fails. An incomplete scramble is reported, and
    // the flow then continues to the password check.
    const ScrambledPassword scrambled = EncriptaPWD(passwordField);
    m_encriptado = scrambled.bytes;
    if (!scrambled.complete)
        messages.error(scrambled.operation % u"\r\n" % scrambled.description,
                       QStringLiteral("ENCRIPTACION INCOMPLETA"));

    const QVariant stored = users.Fields(QStringLiteral("password"));
    // A NULL stored password is compared as the text NIL.
    const QString storedText = stored.isNull() ? QStringLiteral("NIL") : stored.toString();
    // A password that could not be scrambled whole is not the stored one, even
    // when the part before the failing character matches.
    if (fromCommandLine || (scrambled.complete && matchesStored(m_encriptado, storedText))) {
        users.Close();
        if (m_hooks.installProcedure)
            m_hooks.installProcedure();
        // From here on cUsuNom holds the typed name, so hasCommandLineUser reports true.
        if (data.cUsuNom.isEmpty())
            data.cUsuNom = userField;
        return Outcome::SignedIn;
    }

    messages.error(QStringLiteral("Favor de comunicarse con el administrador de la nómina ya "
                                  "que la contraseña es incorrecta"),
                   QStringLiteral("Password no valido"));
    users.Close();
    return refuse();
}

} // namespace windows
