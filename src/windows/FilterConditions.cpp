/*
 * Builds the WHERE clause of the listing query from the choices made in the report window.
 * statusClause and periodClause turn the status radio value and the period read by readPeriod into
 * fixed conditions on alias b. ConditionBuilder holds one field, operator and value and turns them
 * into an SQL fragment, which the caller appends to a ConditionList with a connector. filterText
 * then joins the company, payroll list, status, period and the list's SQL texts. Every row keeps a
 * shown text ending in "Y que"/"O que" and an SQL text ending in "and"/"or", and both are trimmed
 * together so the clause never ends in a connector.
 */
#include "windows/FilterConditions.h"

#include <algorithm>

#include "base/Dates.h"
#include "db/SqlLiteral.h"

namespace windows {

namespace {

// These come in pairs: a row's shown and SQL texts end in matching connectors, so cutting five
// shown characters ("Y que") goes with cutting three trimmed SQL characters ("and", or " or" with
// its blank).
const QString kYQueShown = QStringLiteral(" Y que ");
const QString kOQueShown = QStringLiteral(" O que ");
const QString kAndSql = QStringLiteral(" and ");
const QString kOrSql = QStringLiteral(" or ");

// Clamped at zero, so a text shorter than count gives an empty string instead of a negative
// length.
QString withoutLast(const QString& text, int count)
{
    return text.left(qMax<qsizetype>(0, text.size() - count));
}

} // namespace

QString statusClause(int status)
{
    switch (status) {
    case kVigentes:
        return QStringLiteral(" and (b.ultmov<>'B' and b.activo='S')");
    case kHistorico:
        return QStringLiteral(" and (b.ultmov='B' or b.activo='N')");
    case kAltas:
        return QStringLiteral(" and (b.ultmov='A' and b.activo='S')");
    case kBajas:
        return QStringLiteral(" and (b.ultmov='B')");
    default:
        return {};
    }
}

// Vigentes, Historico and Solicitudes take no period, so periodClause adds nothing for them.
bool periodEnabled(int status)
{
    return status == kAltas || status == kBajas || status == kTodos;
}

// Both entries are read into a local Period first, so *period is left untouched when either entry
// is refused. Equal start and end dates pass.
QString readPeriod(const QString& desde, const QString& hasta, Period* period)
{
    // The date is reset first, so an entry with no digit at all comes back as a null date, meaning
    // that end is open.
    const auto read = [](const QString& text, QDate* date) {
        *date = QDate();
        if (!std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
            return true;
        *date = base::dates::parse(text.trimmed());
        return date->isValid();
    };
    Period given;
    if (!read(desde, &given.desde))
        return QStringLiteral("La fecha inicial del periodo (%1) no es una fecha válida")
            .arg(desde.trimmed());
    if (!read(hasta, &given.hasta))
        return QStringLiteral("La fecha final del periodo (%1) no es una fecha válida")
            .arg(hasta.trimmed());
    // Only compared when both ends are given; an open end cannot be out of order.
    if (given.desde.isValid() && given.hasta.isValid() && given.hasta < given.desde)
        return QStringLiteral("La fecha final del periodo (%1) es anterior a la inicial (%2)")
            .arg(base::dates::format(given.hasta), base::dates::format(given.desde));
    *period = given;
    return {};
}

// For example, Bajas with both dates gives " and (b.ultfchmov>='start' and b.ultfchmov<'day after
// end')". With only hasta given, only the upper term is added.
QString periodClause(int status, const Period& period)
{
    if (!periodEnabled(status))
        return {};
    // Dates may carry a time of day: the period ends before the day after its end.
    const auto from = [](const QDate& date) -> QString {
        return QLatin1Char('\'') + base::dates::toSqlLiteral(date) + QLatin1Char('\'');
    };
    // One day is added and the comparison is strict, so any time of day on the end date still
    // falls inside the period.
    const auto until = [&from](const QDate& date) { return from(date.addDays(1)); };
    QStringList terms;
    switch (status) {
    case kAltas:
    case kBajas: {
        const QString column =
            status == kAltas ? QStringLiteral("b.fchalta") : QStringLiteral("b.ultfchmov");
        if (period.desde.isValid())
            terms << column + QStringLiteral(">=") + from(period.desde);
        if (period.hasta.isValid())
            terms << column + QStringLiteral("<") + until(period.hasta);
        break;
    }
    // Hired before the day after the end, and either not marked 'B' or moved on or after the
    // start. isnull makes a NULL ultmov count as not gone.
    default: // kTodos
        if (period.hasta.isValid())
            terms << QStringLiteral("b.fchalta<") + until(period.hasta);
        if (period.desde.isValid())
            terms << QStringLiteral("(isnull(b.ultmov,'')<>'B' or b.ultfchmov>=") +
                         from(period.desde) + QLatin1Char(')');
        break;
    }
    // When no date is given, nothing is returned, so an empty " and ()" never appears.
    if (terms.isEmpty())
        return {};
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" and ")) + QLatin1Char(')');
}

// Only the last five characters of the trimmed shown text are examined. The SQL text is trusted to
// be in step with it.
bool ConditionList::endsWithConnector(const ConditionRow& row)
{
    const QString tail = row.formula.trimmed().right(5);
    return tail == u"Y que" || tail == u"O que";
}

// A row closed with Terminar has no connector. Before the next condition it gets " Y que", and its
// SQL is rebuilt from the shown text, which holds the same fragment because Terminar stores it in
// both.
void ConditionList::joinLast()
{
    if (m_rows.isEmpty() || endsWithConnector(m_rows.last()))
        return;
    ConditionRow& last = m_rows.last();
    const QString text = last.formula.trimmed();
    last.formula = text + QStringLiteral(" Y que");
    last.formulaSql = text + kAndSql;
}

void ConditionList::append(const QString& fragment, Connector connector)
{
    switch (connector) {
    case Connector::Terminar:
        m_rows.append({fragment, fragment});
        break;
    case Connector::YQue:
        m_rows.append({fragment + kYQueShown, fragment + kAndSql});
        break;
    case Connector::OQue:
        m_rows.append({fragment + kOQueShown, fragment + kOrSql});
        break;
    }
}

// Example: with rows "A Y que" and "B", removing B leaves A ending in "Y que", and that connector
// is cut. The result is the removed index, or the new last row when the end was removed.
int ConditionList::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return m_rows.isEmpty() ? -1 : qBound(0, row, int(m_rows.size()) - 1);
    m_rows.removeAt(row);
    if (m_rows.isEmpty())
        return -1;
    // A connector with nothing after it would end the WHERE clause in "and"/"or".
    ConditionRow& last = m_rows.last();
    if (endsWithConnector(last)) {
        last.formula = withoutLast(last.formula.trimmed(), 5);
        last.formulaSql = withoutLast(last.formulaSql.trimmed(), 3);
    }
    return qMin(row, int(m_rows.size()) - 1);
}

// Any type letter other than D or N is treated as text. Picking a date field leaves the typed
// value and m_date as they were.
void ConditionBuilder::pickField(const FilterField& field)
{
    m_campoShown = field.campo;
    m_campoSele = field.campoDb;
    if (field.tipo == u"D") {
        m_tipoCampo = QStringLiteral("D");
        m_entry = Entry::Date;
    } else if (field.tipo == u"N") {
        m_tipoCampo = QStringLiteral("N");
        m_entry = Entry::Number;
        m_typed = QStringLiteral("0");
    } else {
        m_tipoCampo = QStringLiteral("C");
        m_entry = Entry::Text;
        m_typed.clear();
    }
    m_groupsEnabled = true;
}

bool ConditionBuilder::setOperator(const QString& op)
{
    m_operacion = op;
    return !m_campoShown.trimmed().isEmpty();
}

// joinLast runs before the new fragment exists, so the existing last row ends in a connector. The
// fragment is built from the state before clear and is not added to the list here.
std::optional<QString> ConditionBuilder::TerminarCondicion(ConditionList& conditions)
{
    if (m_campoSele.isEmpty())
        return std::nullopt;
    conditions.joinLast();
    const QString result = fragment(m_campoSele, m_tipoCampo, m_operacion, m_typed, m_date);
    clear();
    return result;
}

void ConditionBuilder::clear()
{
    m_tipoCampo.clear();
    m_campoSele.clear();
    m_campoShown.clear();
    m_operacion.clear();
    m_typed.clear();
}

// Example for a number: typed "1 500" becomes the picture "     1500.0000", trimmed to
// campoDb+op+"1500.0000". A text value is trimmed and quoted by db::sqlLiteral.
QString ConditionBuilder::fragment(const QString& campoDb, const QString& tipo, const QString& op,
                                   const QString& typed, const QDate& date, QString* shown)
{
    const QString head = campoDb + op;
    if (tipo == u"N") {
        const QString picture = numberPicture(typed);
        if (shown)
            *shown = picture;
        return head + picture.trimmed();
    }
    if (tipo == u"D") {
        // The date goes through its shown form, as the clerk saw it.
        const QString text = base::dates::format(date);
        if (shown)
            *shown = text;
        // If the shown text does not parse back, the condition compares against the empty literal
        // ''.
        const QDate back = base::dates::parse(text);
        const QString digits = back.isValid() ? base::dates::toSqlLiteral(back) : QString();
        return head + QLatin1Char('\'') + digits + QLatin1Char('\'');
    }
    if (shown)
        *shown = typed;
    return head + db::sqlLiteral(typed.trimmed());
}

// Blanks are removed so that grouping blanks do not stop the parse, and an unparsable text becomes
// 0. For example, "12 5" gives 125, then "125.0000" padded to fourteen characters. rightJustified
// does not truncate longer values.
QString ConditionBuilder::numberPicture(const QString& typed)
{
    QString digits = typed;
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    double value = digits.toDouble(&ok);
    if (!ok)
        value = 0.0;
    return QString::number(value, 'f', 4).rightJustified(14, QLatin1Char(' '));
}

// The SQL texts are concatenated in list order inside one " And (...)" group, so and/or inside it
// follow SQL precedence. A trailing connector is dropped here as well, covering lists never passed
// through remove.
QString filterText(const QString& empresa, const QString& payrollList, int status,
                   const QList<ConditionRow>& conditions, const Period& period)
{
    QString text = QStringLiteral(" Where m.empresa=") + empresa +
                   QStringLiteral(" and (a.tiponom in (") + payrollList + QStringLiteral("))") +
                   statusClause(status) + periodClause(status, period);
    if (conditions.isEmpty())
        return text;
    text += QStringLiteral(" And (");
    for (const ConditionRow& row : conditions)
        text += row.formulaSql;
    if (ConditionList::endsWithConnector(conditions.last()))
        text = withoutLast(text.trimmed(), 3);
    return text + QLatin1Char(')');
}

} // namespace windows
