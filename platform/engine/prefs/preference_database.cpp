// The preference table in an SQLite file.
//
// Durability: the file runs in write-ahead-log mode with synchronous=NORMAL. A commit appends to the log
// without an fsync, so once flush() returns the value is in the operating system's copy of the database
// and a killed or crashed process loses nothing; only a power cut can drop the latest commits, never
// leaving a damaged file. checkpoint() (pause and quit) syncs the log and the main file for that case.
// SQLite's automatic checkpoint (every 1000 log pages) stays on so the log of a long session stays small;
// it costs one sync every few hundred frames.
#include "platform/engine/prefs/preference_database.hpp"

#include <sqlite3.h>

#include <limits>

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    // No declared type: the column keeps each value exactly as bound (text "12" stays text).
    " value"
    ") WITHOUT ROWID";
// What holds the table's name: a table, or a view or an index in its place (tables, views and indexes share
// one set of names, in any case), or nothing. A virtual table is another program's module, not a table of ours.
constexpr std::string_view kNameHolder =
    "SELECT CASE WHEN type = 'table' AND sql LIKE 'CREATE VIRTUAL%' THEN 'virtual table' ELSE type END "
    "FROM sqlite_schema WHERE name = 'preferences' COLLATE NOCASE AND type IN ('table', 'view', 'index')";
constexpr std::string_view kSelectAll = "SELECT key, type, value FROM preferences";
// A table without its key constraint may hold a key many times; the row added last is its newest value.
constexpr std::string_view kSelectNewest =
    "SELECT key, type, value FROM preferences WHERE rowid IN "
    "(SELECT max(rowid) FROM preferences WHERE key IS NOT NULL GROUP BY key)";
// Rebuilds a table of the wrong layout in place, in one transaction, so a kill midway leaves the old one.
constexpr const char* kRebuildBegin =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE preferences_rebuilt ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID;";
constexpr const char* kRebuildNewest =
    "INSERT OR REPLACE INTO preferences_rebuilt (key, type, value) SELECT key, coalesce(type, 0), value FROM "
    "preferences WHERE rowid IN (SELECT max(rowid) FROM preferences WHERE key IS NOT NULL GROUP BY key)";
constexpr const char* kRebuildAll =
    "INSERT OR REPLACE INTO preferences_rebuilt (key, type, value) SELECT key, coalesce(type, 0), value FROM "
    "preferences WHERE key IS NOT NULL";
constexpr const char* kRebuildEnd =
    "DROP TABLE preferences;"
    "ALTER TABLE preferences_rebuilt RENAME TO preferences;"
    "COMMIT";
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)";

bool is_corruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

PreferenceValue decode_value(const SqliteStatement& row) {
    switch (static_cast<PreferenceType>(row.column_int(1))) {
        case PreferenceType::kInt: {
            const auto raw = row.column_int(2);
            constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
            constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
            return PreferenceValue(static_cast<std::int32_t>(raw < kMin ? kMin : raw > kMax ? kMax : raw));
        }
        case PreferenceType::kFloat:
            // SQLite stores a bound NaN as NULL; a float row holding NULL therefore was NaN.
            if (row.column_type(2) == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
            return PreferenceValue(static_cast<float>(row.column_double(2)));
        case PreferenceType::kText:
            break;
    }
    return PreferenceValue(std::string(row.column_text(2)));
}

// Reads every row; returns SQLITE_DONE on success.
int read_rows(SqliteStatement& select, std::vector<PreferenceRow>& rows) {
    int rc = SQLITE_ROW;
    while ((rc = select.step()) == SQLITE_ROW)
        rows.push_back({std::string(select.column_text(0)), decode_value(select)});
    return rc;
}

// Runs a statement that yields one text cell (pragmas); returns the SQLite result code.
int query_text(SqliteConnection& connection, std::string_view sql, std::string& out) {
    int rc = SQLITE_OK;
    SqliteStatement statement = connection.prepare(sql, &rc);
    if (!statement) return rc;
    rc = statement.step();
    if (rc == SQLITE_ROW) {
        out = std::string(statement.column_text(0));
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Shape {
    kOurs,       // key, type and value, keyed by key
    kRescuable,  // the three columns are there, but the key is not unique or other columns come with them
    kForeign,    // not our columns at all
};

struct ShapeCheck {
    Shape shape = Shape::kOurs;
    std::string problem;
};

// Reads the columns of the preference table; returns the SQLite result code.
int check_shape(SqliteConnection& connection, ShapeCheck& check) {
    int rc = SQLITE_OK;
    SqliteStatement info = connection.prepare("PRAGMA table_info(preferences)", &rc);
    if (!info) return rc;
    bool key = false, type = false, value = false, key_is_the_primary_key = false, other_key = false;
    std::string others;
    while ((rc = info.step()) == SQLITE_ROW) {
        std::string name(info.column_text(1));
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool in_key = info.column_int(5) != 0;
        if (name == "key") {
            key = true;
            key_is_the_primary_key = in_key;
        } else {
            other_key = other_key || in_key;
            if (name == "type")
                type = true;
            else if (name == "value")
                value = true;
            else
                others += (others.empty() ? "" : ", ") + name;
        }
    }
    if (rc != SQLITE_DONE) return rc;
    if (!key || !type || !value) {
        check = {Shape::kForeign, "unexpected table layout: no key, type and value columns"};
    } else if (!key_is_the_primary_key || other_key) {
        check = {Shape::kRescuable, "the key column is not the table's only primary key"};
    } else if (!others.empty()) {
        check = {Shape::kRescuable, "unexpected columns " + others};
    }
    return SQLITE_OK;
}

// The rows of a table that may hold a key more than once, newest value of each key; a table without row
// numbers cannot, so all its rows are read.
SqliteStatement prepare_newest(SqliteConnection& connection, int* rc) {
    SqliteStatement select = connection.prepare(kSelectNewest, rc);
    if (!select) select = connection.prepare(kSelectAll, rc);
    return select;
}

// SQLite file names given as URIs treat these characters specially.
std::string uri_escape(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

}  // namespace

PreferenceDatabase::OpenResult PreferenceDatabase::fail(int rc) {
    OpenResult result;
    result.status = is_corruption(rc) ? OpenStatus::kCorrupt : OpenStatus::kFailed;
    result.error = connection_.error_text(rc);
    result.cause = connection_.cause_text(rc);
    close();
    return result;
}

PreferenceDatabase::OpenResult PreferenceDatabase::fail(OpenStatus status, std::string error, std::string cause) {
    close();
    OpenResult result;
    result.status = status;
    result.error = std::move(error);
    result.cause = std::move(cause);
    return result;
}

PreferenceDatabase::OpenResult PreferenceDatabase::open(const std::filesystem::path& file, bool rebuild_table) {
    close();
    file_name_ = std::make_unique<SqliteFileName>(file);
    if (!file_name_->problem().empty())
        return fail(OpenStatus::kFailed, file_name_->problem(), "the save folder's path is too long");
    std::string name = file_name_->name();
    // Keep a relative name that happens to start with "file:" from being read as a URI.
    if (name.starts_with("file:")) name.insert(0, "./");
    int rc = connection_.open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_name_->vfs());
    if (rc != SQLITE_OK) return fail(rc);
    connection_.set_checkpoint_on_close(false);
    // Another copy of the game holding the lock should cost a frame at most, not a stall.
    if ((rc = connection_.exec("PRAGMA busy_timeout = 20")) != SQLITE_OK) return fail(rc);

    // Everything that could find the file unusable runs before anything writes to it, so a file that is
    // moved aside is moved exactly as it was found.
    std::string text;
    if ((rc = query_text(connection_, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") return fail(OpenStatus::kCorrupt, "integrity check failed: " + text, "the save file is damaged");
    text.clear();
    if ((rc = query_text(connection_, kNameHolder, text)) != SQLITE_OK) return fail(rc);
    // A view (or anything else that is not a plain table) under our name cannot be written to or replaced.
    if (!text.empty() && text != "table")
        return fail(OpenStatus::kCorrupt, "\"preferences\" is a " + text + ", not a table", "the save file is foreign");
    const bool has_table = text == "table";
    ShapeCheck shape;
    if (has_table && (rc = check_shape(connection_, shape)) != SQLITE_OK) return fail(rc);
    // A table of that name with other columns: someone else's database, not ours to write into.
    if (shape.shape == Shape::kForeign) return fail(OpenStatus::kCorrupt, shape.problem, "the save file is foreign");
    if (shape.shape == Shape::kRescuable && !rebuild_table) {
        OpenResult result;
        SqliteStatement select = prepare_newest(connection_, &rc);
        if (!select) return fail(rc);
        if ((rc = read_rows(select, result.rows)) != SQLITE_DONE) return fail(rc);
        select.finalize();
        close();
        result.status = OpenStatus::kWrongShape;
        result.error = shape.problem;
        return result;
    }

    // SQLite falls back to reading when the file cannot be opened for writing.
    if (connection_.is_read_only())
        return fail(OpenStatus::kFailed, "the database file is read-only", "the save file is read-only");
    if ((rc = query_text(connection_, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK) return fail(rc);
    if (text != "wal")
        return fail(OpenStatus::kFailed, "could not switch to write-ahead logging (journal mode " + text + ")",
                    "the save file cannot keep a log");
    if ((rc = connection_.exec("PRAGMA synchronous = NORMAL")) != SQLITE_OK) return fail(rc);
    if (!has_table && (rc = connection_.exec(kCreateTable)) != SQLITE_OK) return fail(rc);
    if (shape.shape == Shape::kRescuable && (rc = rebuild()) != SQLITE_OK) return fail(rc);

    OpenResult result;
    SqliteStatement select = connection_.prepare(kSelectAll, &rc);
    if (!select) return fail(rc);
    if ((rc = read_rows(select, result.rows)) != SQLITE_DONE) return fail(rc);
    select.finalize();

    begin_ = connection_.prepare("BEGIN IMMEDIATE", &rc);
    if (begin_) upsert_ = connection_.prepare(kUpsert, &rc);
    if (upsert_) commit_ = connection_.prepare("COMMIT", &rc);
    if (commit_) rollback_ = connection_.prepare("ROLLBACK", &rc);
    if (!rollback_) return fail(rc);

    connection_.set_checkpoint_on_close(true);
    result.status = OpenStatus::kOpen;
    return result;
}

int PreferenceDatabase::rebuild() {
    int rc = connection_.exec(kRebuildBegin);
    if (rc == SQLITE_OK) {
        // A table without row numbers cannot say which copy of a key came last.
        rc = connection_.exec(kRebuildNewest);
        if (rc != SQLITE_OK) rc = connection_.exec(kRebuildAll);
    }
    if (rc == SQLITE_OK) rc = connection_.exec(kRebuildEnd);
    if (rc != SQLITE_OK && connection_.in_transaction()) connection_.exec("ROLLBACK");
    return rc;
}

void PreferenceDatabase::close() {
    begin_.finalize();
    upsert_.finalize();
    commit_.finalize();
    rollback_.finalize();
    connection_.close();
    file_name_.reset();
}

std::optional<DatabaseError> PreferenceDatabase::write(std::span<const PreferenceWrite> rows) {
    if (!is_open()) return DatabaseError{"the database is not open", "the save file is not open"};
    const auto abort = [this](SqliteStatement& statement, int rc) {
        DatabaseError error{connection_.error_text(rc), connection_.cause_text(rc)};
        statement.reset();
        if (connection_.in_transaction()) {
            rollback_.step();
            rollback_.reset();
        }
        return error;
    };

    int rc = begin_.step();
    if (rc != SQLITE_DONE) return abort(begin_, rc);
    begin_.reset();
    for (const PreferenceWrite& row : rows) {
        const PreferenceValue& value = *row.value;
        upsert_.bind_text(1, row.key);
        upsert_.bind_int(2, static_cast<int>(value.type()));
        switch (value.type()) {
            case PreferenceType::kInt:
                upsert_.bind_int(3, value.as_int());
                break;
            case PreferenceType::kFloat:
                upsert_.bind_double(3, static_cast<double>(value.as_float()));
                break;
            case PreferenceType::kText:
                upsert_.bind_text(3, value.as_text());
                break;
        }
        rc = upsert_.step();
        if (rc != SQLITE_DONE) return abort(upsert_, rc);
        upsert_.reset();
    }
    rc = commit_.step();
    if (rc != SQLITE_DONE) return abort(commit_, rc);
    commit_.reset();
    return std::nullopt;
}

std::optional<DatabaseError> PreferenceDatabase::checkpoint() {
    if (!is_open()) return DatabaseError{"the database is not open", "the save file is not open"};
    const int rc = connection_.checkpoint_truncate();
    if (rc != SQLITE_OK) return DatabaseError{connection_.error_text(rc), connection_.cause_text(rc)};
    return std::nullopt;
}

std::optional<std::vector<PreferenceRow>> PreferenceDatabase::read_only_snapshot(const std::filesystem::path& file,
                                                                                 std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = ec ? ec.message() : "it is not a file";
        return std::nullopt;
    }
    const auto absolute = std::filesystem::absolute(file, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    auto wal = file;
    wal += "-wal";
    // Without a log, or with the empty one a failed open leaves behind, the main file is the whole database
    // and can be read as immutable, which needs no lock files. A log with commits in it can only be read
    // through its index file; without that the file stays unread rather than read without its last commits.
    const auto log_size = std::filesystem::file_size(wal, ec);
    const bool has_log = !ec && log_size > 0;
    const SqliteFileName name(absolute);
    if (!name.problem().empty()) {
        error = name.problem();
        return std::nullopt;
    }
    const std::string uri = "file:" + uri_escape(name.name()) + (has_log ? "?mode=ro" : "?immutable=1");

    SqliteConnection connection;
    int rc = connection.open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, name.vfs());
    std::vector<PreferenceRow> rows;
    if (rc == SQLITE_OK) {
        SqliteStatement select = prepare_newest(connection, &rc);
        if (select && (rc = read_rows(select, rows)) == SQLITE_DONE) return rows;
    }
    error = connection.error_text(rc);
    return std::nullopt;
}

}  // namespace engine
