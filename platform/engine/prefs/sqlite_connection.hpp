#pragma once
// An open SQLite database connection that closes itself, with readable error texts for the log.

#include <string>
#include <string_view>

#include "platform/engine/prefs/sqlite_statement.hpp"

struct sqlite3;

namespace engine {

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens with sqlite3_open_v2 flags through the named file layer (null: the default one); returns the
    // (extended) result code. On failure the error stays readable through error_text() until the next call.
    int open(const std::string& name, int flags, const char* vfs = nullptr);
    void close();
    bool is_open() const { return db_ != nullptr; }
    bool is_read_only() const;
    bool in_transaction() const;

    // Prepares one statement; on failure returns an empty statement and sets *rc.
    SqliteStatement prepare(std::string_view sql, int* rc);
    // Runs SQL that takes no parameters (pragmas, schema).
    int exec(const char* sql);
    int checkpoint_truncate();
    // Normally the last connection to close folds the log into the main file and deletes it; while checking
    // a file that may be damaged, closing must leave every file exactly as it was found.
    void set_checkpoint_on_close(bool on);

    // The last error as "message (code name, system error)" for log lines.
    std::string error_text(int rc) const;
    // The same error in a few words for the player ("the disk is full", "permission denied").
    std::string cause_text(int rc) const;

private:
    sqlite3* db_ = nullptr;
    // Kept when the open itself failed, since the handle is then gone.
    std::string open_error_;
    std::string open_cause_;
};

}  // namespace engine
