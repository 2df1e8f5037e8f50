/*
 * Owns one SQLite statement from compilation to release: values are bound first, then rows are
 * pulled with step() and read by column, or the whole statement is executed with run(). A failed
 * compilation leaves a null handle, which step() and run() answer with false.
 */
#include "sqlstatement.h"

SqlStatement::SqlStatement(sqlite3 *db, const char *sql)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        m_statement = nullptr;
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_statement);
}

SqlStatement &SqlStatement::bind(int index, const std::string &text)
{
    // SQLITE_TRANSIENT has SQLite copy the bytes, so the caller's string may be gone before the
    // statement runs.
    sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqlStatement &SqlStatement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

bool SqlStatement::step()
{
    return m_statement && sqlite3_step(m_statement) == SQLITE_ROW;
}

bool SqlStatement::run()
{
    if (!m_statement)
        return false;
    int result = sqlite3_step(m_statement);
    while (result == SQLITE_ROW)
        result = sqlite3_step(m_statement);
    return result == SQLITE_DONE;
}

std::string SqlStatement::text(int column) const
{
    const auto *data = sqlite3_column_text(m_statement, column);
    if (!data)
        return {};
    // The explicit length keeps zero bytes inside the value.
    return std::string(reinterpret_cast<const char *>(data), size_t(sqlite3_column_bytes(m_statement, column)));
}

std::int64_t SqlStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}
