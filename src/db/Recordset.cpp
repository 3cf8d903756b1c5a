/*
 * Wraps a backend Cursor in Recordset's ADO-style calls. Open passes the time-out, cursor type and
 * column list to the connection's backend and keeps the cursor it returns; a null cursor leaves
 * the recordset closed. Every row call goes through openCursor, which throws when the recordset is
 * closed. Field names are looked up case-insensitively through a lower-case index built at Open.
 */
#include "db/Recordset.h"

#include "db/Backend.h"
#include "db/Conexion.h"
#include "db/DbError.h"

namespace db {

Recordset::Recordset(Conexion* activeConnection) : m_connection(activeConnection) {}

Recordset::~Recordset() = default;

void Recordset::setActiveConnection(Conexion* connection)
{
    // Closing first drops the old connection's cursor and name index before the new connection is
    // bound.
    Close();
    m_connection = connection;
}

void Recordset::Open(const QString& sql)
{
    Close();
    if (!m_connection)
        throw DbError(QStringLiteral("El recordset no tiene una conexión activa."));
    StatementOptions options;
    options.timeoutSeconds = m_timeoutSeconds;
    // Only a keyset open asks for a count, which is why RecordCount is exact only then.
    options.countRows = m_cursorType == adOpenKeyset;
    options.columns = m_columnsUsed;
    m_cursor = m_connection->backend().execute(sql, options);
    if (!m_cursor)
        return; // a statement without rows leaves the recordset closed
    const QStringList& names = m_cursor->names();
    // Inserting from the last column back lets an earlier position overwrite later ones: for
    // columns CODIGO and codigo, "codigo" ends up mapped to 0.
    for (int i = int(names.size()) - 1; i >= 0; --i) // the first of equal names wins
        m_columnIndex.insert(names[i].toLower(), i);
}

void Recordset::Close()
{
    m_cursor.reset();
    m_columnIndex.clear();
}

bool Recordset::isOpen() const
{
    return m_cursor != nullptr;
}

const Cursor& Recordset::openCursor() const
{
    if (!m_cursor)
        throw DbError(QStringLiteral("No se permite la operación: el recordset está cerrado."));
    return *m_cursor;
}

bool Recordset::Eof() const
{
    return openCursor().eof();
}

void Recordset::MoveFirst()
{
    // This call is made only for the DbError it throws on a closed recordset.
    openCursor();
    m_cursor->moveFirst();
}

void Recordset::MoveNext()
{
    openCursor();
    m_cursor->moveNext();
}

QVariant Recordset::Fields(const QString& name) const
{
    openCursor();
    const int index = columnIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("No existe el campo \"%1\" en el resultado.").arg(name));
    return Fields(index);
}

int Recordset::columnIndex(const QString& name) const
{
    return m_columnIndex.value(name.toLower(), -1);
}

const Cursor& Recordset::currentRow(int index) const
{
    const Cursor& cursor = openCursor();
    // The column is checked before the position, so a bad index is reported even at the end of the
    // rows.
    if (index < 0 || index >= int(cursor.names().size()))
        throw DbError(QStringLiteral("No existe el campo número %1 en el resultado.").arg(index));
    if (cursor.eof())
        throw DbError(QStringLiteral("No hay registro actual: el recordset está al final."));
    return cursor;
}

QVariant Recordset::Fields(int index) const
{
    return currentRow(index).value(index);
}

QVariant Recordset::FieldDate(int index) const
{
    return currentRow(index).dateValue(index);
}

int Recordset::fieldCount() const
{
    return m_cursor ? int(m_cursor->names().size()) : 0;
}

QStringList Recordset::fieldNames() const
{
    return m_cursor ? m_cursor->names() : QStringList();
}

int Recordset::RecordCount() const
{
    return m_cursor ? m_cursor->recordCount() : -1;
}

} // namespace db
