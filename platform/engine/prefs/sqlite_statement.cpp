// Thin owner of a prepared SQLite statement.
#include "platform/engine/prefs/sqlite_statement.hpp"

#include <sqlite3.h>

#include <utility>

namespace engine {

// Carries one prepared statement through its cycle of bind, step, read columns and reset. Each
// object is the sole owner of its handle: a move leaves the source empty, so the handle is
// finalized once. Column reads refer to the row that the latest step() produced.
SqliteStatement::~SqliteStatement() {
    finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old handle goes first, or overwriting it would leak the statement; the self check
        // keeps a self-move from finalizing its own.
        finalize();
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

int SqliteStatement::bind_int(int index, std::int64_t value) {
    return sqlite3_bind_int64(statement_, index, value);
}

int SqliteStatement::bind_double(int index, double value) {
    return sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::bind_text(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key or value must stay empty text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset keeps the bindings, so they are cleared separately; this drops the pointers to
    // callers' text, and a parameter not bound again reads as NULL.
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::column_type(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::column_int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::column_double(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::column_text(int column) const {
    // Ask for the text before its length, as SQLite's conversion rules require.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQL NULL gives an empty view. Otherwise the view points into SQLite's memory and ends with
    // the next step(), reset() or finalize().
    if (!text) return {};
    return {text, static_cast<std::size_t>(size)};
}

void SqliteStatement::finalize() {
    if (statement_) sqlite3_finalize(std::exchange(statement_, nullptr));
}

}  // namespace engine
