#pragma once
// The preference table in an SQLite file: open and check it, read every row, write changed rows in one transaction.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/prefs/preference_value.hpp"
#include "platform/engine/prefs/sqlite_connection.hpp"
#include "platform/engine/prefs/sqlite_file_name.hpp"
#include "platform/engine/prefs/sqlite_statement.hpp"

namespace engine {

struct PreferenceRow {
    std::string key;
    PreferenceValue value;
};

// A row to write; both parts point into the store's memory and must stay put during write().
struct PreferenceWrite {
    std::string_view key;
    const PreferenceValue* value;
};

struct DatabaseError {
    std::string detail;  // SQLite's text with its codes, for the log
    std::string cause;   // a few words for the player
};

class PreferenceDatabase {
public:
    enum class OpenStatus {
        kOpen,        // ready; rows holds what the file had
        kCorrupt,     // the file is not a usable preference database and should be moved aside
        kWrongShape,  // the table has our columns in the wrong layout (a key without its uniqueness, say):
                      // rows holds the newest value of each key; open it with rebuild_table to mend it
        kFailed,      // could not open or write (permissions, full disk, ...); the file may be fine
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::kFailed;
        std::string error;
        std::string cause;  // a few words for the player
        std::vector<PreferenceRow> rows;
    };

    PreferenceDatabase() = default;
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Opens or creates the file for writing, switches it to write-ahead logging, checks it and reads every row.
    // With rebuild_table a table of the wrong layout is rebuilt in place, newest value of each key kept,
    // in one transaction; without it such a file is only read.
    OpenResult open(const std::filesystem::path& file, bool rebuild_table = false);
    void close();
    bool is_open() const { return connection_.is_open(); }

    // Writes all rows in one transaction. Returns the error when it failed and was rolled back.
    std::optional<DatabaseError> write(std::span<const PreferenceWrite> rows);
    // Copies the write-ahead log into the main file and syncs both, so the data survives power loss too.
    std::optional<DatabaseError> checkpoint();

    // Reads the rows of a file this process cannot write (a read-only folder, a full disk), without creating
    // or changing anything; on failure says why in `error`.
    static std::optional<std::vector<PreferenceRow>> read_only_snapshot(const std::filesystem::path& file,
                                                                        std::string& error);

private:
    OpenResult fail(int rc);
    OpenResult fail(OpenStatus status, std::string error, std::string cause);
    int rebuild();

    // The name the connection opened, kept (with its folder's descriptor) until the connection closes.
    std::unique_ptr<SqliteFileName> file_name_;
    // Statements are declared after the connection so they are finalized before it closes.
    SqliteConnection connection_;
    SqliteStatement begin_;
    SqliteStatement upsert_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace engine
