#pragma once
// The preference table in an SQLite file: open and check it, read every row, write changed rows in one transaction.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/prefs/preference_value.hpp"
#include "platform/engine/prefs/sqlite_connection.hpp"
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

class PreferenceDatabase {
public:
    enum class OpenStatus {
        kOpen,     // ready; rows holds what the file had
        kCorrupt,  // the file is not a usable preference database and should be moved aside
        kFailed,   // could not open or write (permissions, full disk, ...); the file may be fine
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::kFailed;
        std::string error;
        std::vector<PreferenceRow> rows;
    };

    PreferenceDatabase() = default;
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Opens or creates the file for writing, switches it to write-ahead logging, checks it and reads every row.
    OpenResult open(const std::filesystem::path& file);
    void close();
    bool is_open() const { return connection_.is_open(); }

    // Writes all rows in one transaction. Returns the SQLite error text when it failed and was rolled back.
    std::optional<std::string> write(std::span<const PreferenceWrite> rows);
    // Copies the write-ahead log into the main file and syncs both, so the data survives power loss too.
    std::optional<std::string> checkpoint();

    // Reads the rows of a file this process cannot write (a read-only folder), without creating anything.
    static std::optional<std::vector<PreferenceRow>> read_only_snapshot(const std::filesystem::path& file);

private:
    OpenResult fail(int rc);

    // Statements are declared after the connection so they are finalized before it closes.
    SqliteConnection connection_;
    SqliteStatement begin_;
    SqliteStatement upsert_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace engine
