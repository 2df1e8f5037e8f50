#pragma once

#include <cstdint>
#include <sqlite3.h>
#include <string>

// One prepared statement. Values only ever reach SQL through bind(), never through the text.
class SqlStatement final
{
public:
    SqlStatement(sqlite3 *db, const char *sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // Parameters are numbered from 1, as SQLite counts them.
    SqlStatement &bind(int index, const std::string &text);
    SqlStatement &bind(int index, std::int64_t value);

    bool step(); // true while a row is available
    bool run(); // executes to the end; true on success

    std::string text(int column) const;
    std::int64_t integer(int column) const;

private:
    sqlite3_stmt *m_statement = nullptr;
};
