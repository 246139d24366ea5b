// Preference store costs: a read of a literal key beside a bare hash map, and an end-of-frame flush of five
// changed keys beside the same commit made with SQLite directly.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/prefs/preference_store.hpp"

namespace {

// About the number of keys the game keeps: the catalogue's groups, with the per-car keys for two cars.
std::vector<std::string> game_sized_keys() {
    std::vector<std::string> keys = {"CURRENT_GOLD",
                                     "LVL_NO",
                                     "LVL_COMPLETED",
                                     "SELECTED_CAR_INDEX",
                                     "SELECTED_PARTNER_INDEX",
                                     "SOUND",
                                     "MUSIC",
                                     "CAR_SOUND",
                                     "CHK_HOME",
                                     "EXIT_TIME",
                                     "DEFAULT_VALUES",
                                     "FIRST_TIME_VALUES",
                                     "One_Time_SET"};
    for (int car = 1; car <= 2; ++car) {
        const std::string prefix = "CAR_" + std::to_string(car);
        for (const char* suffix : {"_COLOR", "_WHEEL", "_STICKER", "_AWD_BUY", "_RWD_BUY", "_FWD_BUY", "_WHEEL_TYPE",
                                   "_ABS", "_ABS_BUY", "_TCS", "_TCS_BUY", "_ESP", "_ESP_BUY", "_NITRO_BUY", "_BUY"})
            keys.push_back(prefix + suffix);
        for (const char* suffix : {"_COLOR_TEXTURE_", "_WHEEL_TEXTURE_", "_STICKER_TEXTURE_"})
            for (int slot = 1; slot <= 6; ++slot) keys.push_back(prefix + suffix + std::to_string(slot));
    }
    for (int i = 0; keys.size() < 150; ++i) keys.push_back("MESSAGE_BOARD_" + std::to_string(i));
    return keys;
}

struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

class BenchFolder {
public:
    BenchFolder() {
        char name[] = "/tmp/prefs-bench-XXXXXX";
        if (mkdtemp(name)) path_ = name;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_PrefReadLiteralKey(benchmark::State& state) {
    auto store = engine::PreferenceStore::in_memory();  // reads never touch the file, so memory is the same path
    int value = 0;
    for (const auto& key : game_sized_keys()) store.set_int(key, ++value);
    for (auto _ : state) {
        std::string_view key = "CURRENT_GOLD";
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(store.get_int(key));
    }
}
BENCHMARK(BM_PrefReadLiteralKey);

// A plain std::unordered_map<std::string, int> cannot look up a string_view, so the key is made a string
// first (short enough to stay in the string's own buffer, so no allocation).
void BM_UnorderedMapStringViewLookup(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    int value = 0;
    for (const auto& key : game_sized_keys()) map.emplace(key, ++value);
    for (auto _ : state) {
        std::string_view key = "CURRENT_GOLD";
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(map.find(std::string(key))->second);
    }
}
BENCHMARK(BM_UnorderedMapStringViewLookup);

// The same map with transparent hashing: the string_view is hashed and compared directly.
void BM_UnorderedMapTransparentLookup(benchmark::State& state) {
    std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> map;
    int value = 0;
    for (const auto& key : game_sized_keys()) map.emplace(key, ++value);
    for (auto _ : state) {
        std::string_view key = "CURRENT_GOLD";
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(map.find(key)->second);
    }
}
BENCHMARK(BM_UnorderedMapTransparentLookup);

// The per-frame republishing of a message-board value that did not change.
void BM_PrefSetUnchangedValue(benchmark::State& state) {
    auto store = engine::PreferenceStore::in_memory();
    for (const auto& key : game_sized_keys()) store.set_float(key, 1.0f);
    store.flush();
    for (auto _ : state) {
        std::string_view key = "CURRENT_GOLD";
        benchmark::DoNotOptimize(key);
        store.set_float(key, 1.0f);
    }
}
BENCHMARK(BM_PrefSetUnchangedValue);

void BM_FlushFiveChangedKeys(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.path() / "prefs.db");
    const auto keys = game_sized_keys();
    for (const auto& key : keys) store.set_int(key, 0);
    store.flush();
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        store.set_int("CURRENT_GOLD", frame);
        store.set_int("LVL_NO", frame);
        store.set_float("MESSAGE_BOARD_0", static_cast<float>(frame) * 0.5f);
        store.set_float("MESSAGE_BOARD_1", static_cast<float>(frame) * 0.25f);
        store.set_string("EXIT_TIME", std::to_string(frame));
        store.flush();
    }
}
BENCHMARK(BM_FlushFiveChangedKeys);

// The floor: the same five rows committed by hand with statements kept prepared, same journal settings.
void BM_BareSqliteWalCommitFiveRows(benchmark::State& state) {
    BenchFolder folder;
    const auto file = folder.path() / "bare.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert,
                       nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    const char* keys[] = {"CURRENT_GOLD", "LVL_NO", "MESSAGE_BOARD_0", "MESSAGE_BOARD_1", "EXIT_TIME"};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (const char* key : keys) {
            sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, frame);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteWalCommitFiveRows);

}  // namespace
