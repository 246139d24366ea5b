#pragma once
// Helpers for the preference store tests: temporary folders, raw looks into the SQLite file, log capture.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/log.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace prefs_test {

// A fresh folder under /tmp, removed with everything in it (even folders made read-only) at the end.
class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/prefs-test-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t big_endian_32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Counts the committed transactions in <db>-wal: frames of the current log generation whose header
// records a database size, which SQLite writes only on the last frame of each commit.
inline int count_wal_commits(const std::filesystem::path& db) {
    auto wal = db;
    wal += "-wal";
    const std::string bytes = read_bytes(wal);
    constexpr std::size_t kHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    if (bytes.size() < kHeader) return 0;
    const std::uint32_t page_size = big_endian_32(bytes, 8);
    const std::uint32_t salt1 = big_endian_32(bytes, 16);
    const std::uint32_t salt2 = big_endian_32(bytes, 20);
    int commits = 0;
    for (std::size_t at = kHeader; at + kFrameHeader + page_size <= bytes.size(); at += kFrameHeader + page_size) {
        if (big_endian_32(bytes, at + 8) != salt1 || big_endian_32(bytes, at + 12) != salt2) break;
        if (big_endian_32(bytes, at + 4) != 0) ++commits;
    }
    return commits;
}

// What one row of the preference table holds, read with plain SQLite beside the store.
struct RawRow {
    int type = -1;
    int sql_type = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL
    std::string text;
    // SQLite's name for the value's type, as its typeof() gives it: "integer", "real" and so on.
    std::string sql_type_name() const {
        switch (sql_type) {
            case SQLITE_INTEGER:
                return "integer";
            case SQLITE_FLOAT:
                return "real";
            case SQLITE_TEXT:
                return "text";
            case SQLITE_BLOB:
                return "blob";
            default:
                return "null";
        }
    }
};

// Opens the file read-only; `uri_suffix` such as "?immutable=1" reads the main file without its log.
inline std::optional<RawRow> raw_row(const std::filesystem::path& db, const std::string& key,
                                     const std::string& uri_suffix = "") {
    sqlite3* handle = nullptr;
    const std::string name = "file:" + db.string() + uri_suffix;
    std::optional<RawRow> row;
    if (sqlite3_open_v2(name.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT type, value FROM preferences WHERE key = ?1", -1, &select, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                RawRow found;
                found.type = sqlite3_column_int(select, 0);
                found.sql_type = sqlite3_column_type(select, 1);
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                if (text) found.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
                row = found;
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(handle);
    return row;
}

inline int raw_row_count(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    int count = -1;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT count(*) FROM preferences", -1, &select, nullptr) == SQLITE_OK &&
            sqlite3_step(select) == SQLITE_ROW)
            count = sqlite3_column_int(select, 0);
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(handle);
    return count;
}

// The corrupt copies that were moved aside in a folder (main files only, not their -wal/-shm).
inline std::vector<std::filesystem::path> corrupt_copies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

inline int count_log_lines(std::string_view fragment) {
    int count = 0;
    for (const auto& line : engine::debug_log().captured())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

// Real time for the store's retry spacing, moved on by hand.
class FakeClock {
public:
    engine::PreferenceStore::RetryClock clock() {
        return [this] { return now_; };
    }
    void advance(std::chrono::steady_clock::duration by) { now_ += by; }
    // Past the store's wait before it tries the file again.
    void skip_retry_wait() { advance(engine::PreferenceStore::kRetryInterval); }

private:
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

// Base fixture: a temporary folder and a captured debug log.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::debug_log().set_capture(true);
        engine::debug_log().clear_captured();
    }
    void TearDown() override {
        engine::debug_log().clear_captured();
        engine::debug_log().set_capture(false);
    }

    std::filesystem::path db_path() const { return folder_ / "prefs.db"; }

    TempFolder folder_;
};

}  // namespace prefs_test
