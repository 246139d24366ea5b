// Thin owner of an SQLite connection.
#include "platform/engine/prefs/sqlite_connection.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Owns one SQLite handle and turns its failures into two texts, a long one for the log and a short
// one for the player. While a handle is open, both texts are built from it on request. A failed
// open closes its handle at once, so both are built beforehand and kept until the next open. The
// other calls leave result codes to the caller instead of throwing.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (SQLite error " + std::to_string(rc);
    if (db) {
        // The operating system's reason (EACCES, ENOSPC, ...) is what tells a player's log apart.
        if (const int system_error = sqlite3_system_errno(db); system_error != 0) {
            text += ", ";
            text += std::strerror(system_error);
        }
    }
    text += ")";
    return text;
}

// The few words a player can act on: a full disk, a refused permission, else SQLite's own phrase.
std::string short_cause(sqlite3* db, int rc) {
    const int system_error = db ? sqlite3_system_errno(db) : 0;
    // The low byte of an extended code is its primary code: 778 & 0xff is 10, a plain I/O error,
    // so a full disk behind it shows only in the system error.
    if ((rc & 0xff) == SQLITE_FULL || system_error == ENOSPC || system_error == EDQUOT) return "the disk is full";
    std::string text = system_error != 0 ? std::strerror(system_error) : sqlite3_errstr(rc);
    // "Permission denied" becomes "permission denied"; a second capital leaves the text as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] < 'A' || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

}  // namespace

SqliteConnection::~SqliteConnection() {
    close();
}

int SqliteConnection::open(const std::string& name, int flags, const char* vfs) {
    close();
    open_error_.clear();
    open_cause_.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs);
    if (db) sqlite3_extended_result_codes(db, 1);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and its messages go with it, so
        // both texts are taken before the close.
        open_error_ = describe(db, rc);
        open_cause_ = short_cause(db, rc);
        sqlite3_close_v2(db);
        return rc;
    }
    db_ = db;
    return rc;
}

void SqliteConnection::close() {
    // Statements must be finalized by their owners first; close_v2 tolerates stragglers anyway.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

bool SqliteConnection::is_read_only() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

bool SqliteConnection::in_transaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

SqliteStatement SqliteConnection::prepare(std::string_view sql, int* rc) {
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                             nullptr);
    if (*rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(statement);
}

int SqliteConnection::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SqliteConnection::checkpoint_truncate() {
    return sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteConnection::set_checkpoint_on_close(bool on) {
    // The option turns the checkpoint off, hence the inverted value: on passes 0.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

std::string SqliteConnection::error_text(int rc) const {
    // After a failed open there is no handle to ask, so the kept text answers and rc is ignored.
    if (!db_ && !open_error_.empty()) return open_error_;
    return describe(db_, rc);
}

std::string SqliteConnection::cause_text(int rc) const {
    if (!db_ && !open_cause_.empty()) return open_cause_;
    return short_cause(db_, rc);
}

}  // namespace engine
