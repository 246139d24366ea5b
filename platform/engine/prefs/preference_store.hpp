#pragma once
// The game's persistent preference store: text keys to one int, float or text value, kept in SQLite.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/prefs/preference_error.hpp"
#include "platform/engine/prefs/preference_value.hpp"

namespace engine {

class PreferenceDatabase;
struct PreferenceRow;
struct PreferenceWrite;

// Reads come from memory; writes collect until flush(), which stores every changed key in one transaction.
// A file that cannot be written leaves the store working in memory: flush() throws, keeps the values and
// tries again next time. A damaged file is moved aside and the store starts fresh. Main thread only.
class PreferenceStore {
public:
    // Opens or creates the database file (and its folder). Never throws for a bad or unwritable file.
    explicit PreferenceStore(std::filesystem::path db_file);
    // A store that lives only in memory, for tests of the parts that use it; flush() always succeeds.
    static PreferenceStore in_memory();
    // The folder for the game's files: $XDG_DATA_HOME/<product> or ~/.local/share/<product>.
    static std::filesystem::path default_data_dir(std::string_view product_name);

    // Stores what is still pending (best effort; a failure is logged, not thrown).
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) = delete;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Absent keys read as 0, 0.0 and empty text. See PreferenceValue for reads across types. The number
    // reads are inline because components poll keys every frame.
    std::int32_t get_int(std::string_view key) const {
        const PreferenceValue* value = find(key);
        return value ? value->as_int() : 0;
    }
    float get_float(std::string_view key) const {
        const PreferenceValue* value = find(key);
        return value ? value->as_float() : 0.0f;
    }
    const std::string& get_string(std::string_view key) const;

    // Setting a key replaces its value and its type.
    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // End of frame: writes every key changed since the last good flush in one transaction. Once it returns
    // the values survive the process being killed. Throws PreferenceError when they could not be written.
    void flush();
    // Pause and quit: flush(), then sync the database so the values survive a power cut as well.
    void flush_sync();

    bool has_pending() const { return !pending_.empty(); }
    // Hears every set, in order, whether or not the value changed (diagnostics and tests).
    void set_write_listener(std::function<void(std::string_view key)> listener) { listener_ = std::move(listener); }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

private:
    struct InMemoryTag {};
    explicit PreferenceStore(InMemoryTag);

    struct Entry {
        PreferenceValue value;
        bool dirty = false;
    };
    // Transparent hashing lets a read of a literal key look up a string_view without building a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    const PreferenceValue* find(std::string_view key) const {
        const auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second.value;
    }
    template <typename T>
    void set(std::string_view key, T value);
    void clear_pending();

    bool open_database();
    void absorb(std::vector<PreferenceRow>& rows);
    void report_failure(const std::string& message);
    void report_success();

    std::filesystem::path file_;
    bool persistent_ = true;
    Map entries_;
    // Changed entries in the order they first changed; map nodes never move, so the pointers stay valid.
    std::vector<Map::value_type*> pending_;
    std::vector<PreferenceWrite> batch_;  // reused by each flush
    std::unique_ptr<PreferenceDatabase> database_;
    std::function<void(std::string_view)> listener_;
    bool failing_ = false;   // inside a streak of failed writes, logged once at its start
    bool unsynced_ = false;  // commits since the last checkpoint
};

}  // namespace engine
