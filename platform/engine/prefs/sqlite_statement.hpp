#pragma once
// A prepared SQLite statement that finalizes itself; values are only ever bound, never spliced into SQL.

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }

    // Bind calls take 1-based parameter numbers. Text is not copied: it must outlive the next step().
    int bind_int(int index, std::int64_t value);
    int bind_double(int index, double value);
    int bind_text(int index, std::string_view text);
    // Runs one step; returns the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    // Makes the statement ready to run again and drops its bindings.
    void reset();

    int column_type(int column) const;
    std::int64_t column_int(int column) const;
    double column_double(int column) const;
    std::string_view column_text(int column) const;

    void finalize();

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
