#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "windows/FieldCatalogs.h"

// The filter condition builder of the report definition window: the condition
// under construction, the list of finished conditions with their connectors, and
// the filter text (the WHERE clause of the listing query) made from them.
namespace windows {

// Employee status of the "Imprimir información de:" radio group, numbered from 1.
enum EmployeeStatus
{
    kVigentes = 1,
    kHistorico = 2,
    kAltas = 3,
    kSolicitudes = 4,
    kBajas = 5,
    kTodos = 6,
};

// The clause a status adds to the filter text (empty for 4 and 6).
QString statusClause(int status);
// Whether the period dates are enabled for a status (Desabilitafechas).
bool periodEnabled(int status);

// The period of the employee status ("Desde :", "Hasta :"), both days included;
// a null date was not given and leaves that end of the period open.
struct Period
{
    QDate desde;
    QDate hasta;
    bool operator==(const Period&) const = default;
};

// Reads the period from the texts of the two date entries (dd/mm/yyyy; an entry
// without digits was not given). Returns the message for the clerk, empty when
// the period is usable: a text that is not a date, or an end before the start,
// is refused rather than silently printing an unfiltered report.
QString readPeriod(const QString& desde, const QString& hasta, Period* period);
inline constexpr auto kPeriodTitle = "Periodo incorrecto";

// The clause a period adds for a status whose period is enabled: "Altas" keeps
// those hired in it, "Bajas" those whose leaving movement falls in it, "Todos"
// those employed at some time in it (hired by its end, not gone before its
// start). Empty for the other statuses and for a period with no date.
QString periodClause(int status, const Period& period);

enum class Connector
{
    Terminar,
    YQue,
    OQue
};

// A row of the condition list: what the clerk reads, and the SQL it stands for.
struct ConditionRow
{
    QString formula;
    QString formulaSql;
    bool operator==(const ConditionRow&) const = default;
};

class ConditionList final
{
public:
    const QList<ConditionRow>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    qsizetype size() const { return m_rows.size(); }
    void clear() { m_rows.clear(); }

    // True when the shown text ends with "Y que" or "O que" (blanks aside).
    static bool endsWithConnector(const ConditionRow& row);

    // Joins a finished last row to the one about to come with "and".
    void joinLast();
    // Appends a completed fragment as the given connector button writes it.
    void append(const QString& fragment, Connector connector);
    // Deletes a row (out of range: nothing), then drops a connector left dangling
    // at the end of the list. Returns the row to make current afterwards (-1: none).
    int remove(int row);

private:
    QList<ConditionRow> m_rows;
};

// The condition under construction: picked field, operator and value.
class ConditionBuilder final
{
public:
    // What the value entries show after a field is picked.
    enum class Entry
    {
        None,
        Text,
        Number,
        Date
    };

    // BrCamposfiltrosDblClick: takes the field; the operator and the date stay.
    void pickField(const FilterField& field);
    // An operator button. Returns false when no field is shown (the caller warns).
    bool setOperator(const QString& op);

    // Value typed in the masked edit (text and numbers) and picked in the date edit.
    void setTypedValue(const QString& text) { m_typed = text; }
    void setDateValue(const QDate& date) { m_date = date; }

    // TerminarCondicion: nothing when no field is in use; otherwise joins the last
    // row of the list when it is finished, builds the fragment and clears the
    // construction (the date stays).
    std::optional<QString> TerminarCondicion(ConditionList& conditions);
    // Forgets the field, operator and values under construction (the date stays).
    void clear();

    // Builds the SQL fragment of one condition; *shown receives the value as the
    // "Armando Condición" box shows it.
    static QString fragment(const QString& campoDb, const QString& tipo, const QString& op,
                            const QString& typed, const QDate& date, QString* shown = nullptr);
    // A number in the picture 999999999.9999 (fourteen characters, right-aligned).
    static QString numberPicture(const QString& typed);

    const QString& cCampoSele() const { return m_campoSele; }
    const QString& cTipoCampo() const { return m_tipoCampo; }
    const QString& campoShown() const { return m_campoShown; } // oEditCampo
    const QString& operacion() const { return m_operacion; }   // oEditOperacion
    const QString& typedValue() const { return m_typed; }
    const QDate& dateValue() const { return m_date; }
    Entry entry() const { return m_entry; }
    bool groupsEnabled() const { return m_groupsEnabled; }
    bool hasOperator() const { return !m_operacion.isEmpty(); }

private:
    QString m_campoSele;
    QString m_tipoCampo;
    QString m_campoShown;
    QString m_operacion;
    QString m_typed;
    QDate m_date;
    Entry m_entry = Entry::None;
    bool m_groupsEnabled = false;
};

// The filter text (CrearCond): company, payroll list, status and period clauses
// and the conditions. The company number is used as held (right-aligned, not
// trimmed).
QString filterText(const QString& empresa, const QString& payrollList, int status,
                   const QList<ConditionRow>& conditions, const Period& period = {});

} // namespace windows
