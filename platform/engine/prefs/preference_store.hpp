#pragma once
// The game's persistent preference store: text keys to one int, float or text value, kept in SQLite.

#include <chrono>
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
// tries again every kRetryInterval (pause and quit try at once). A damaged file is moved aside and the store
// starts fresh; a table of the wrong layout is copied aside and rebuilt with the newest value of each key.
//
// A file that is there but cannot be read (a full disk that also stops its log being read, say) is never
// written over: the store keeps trying to read it first. Values set while it was unread are kept in memory;
// once the file is read, the file's value wins for every key it holds, and the rest are stored. Values set
// after the file was read win over the file as usual. Main thread only.
//
// Keys marked coalesced (values republished every frame whose loss in a crash costs nothing) do not make a
// frame's flush write on their own: they are stored at most once every kCoalesceInterval, together with any
// other key, and at once by flush_sync() (pause and quit) and when the store closes. Every other key is
// stored by the flush at the end of the frame that changed it.
class PreferenceStore {
public:
    // Real time, for spacing retries; tests pass their own.
    using RetryClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kRetryInterval{3};
    static constexpr std::chrono::seconds kCoalesceInterval{1};

    // Opens or creates the database file (and its folder). Never throws for a bad or unwritable file.
    explicit PreferenceStore(std::filesystem::path db_file, RetryClock clock = {});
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
    // Whether a marker key says its step was done, whatever type it was stored with (see
    // PreferenceValue::is_set); an absent key is not set.
    bool is_set(std::string_view key) const {
        const PreferenceValue* value = find(key);
        return value && value->is_set();
    }

    // Setting a key replaces its value and its type.
    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Marks a key as coalesced (see above); it stays so for the store's life.
    void set_coalesced(std::string_view key);
    bool is_coalesced(std::string_view key) const {
        const auto it = entries_.find(key);
        return it != entries_.end() && it->second.coalesced;
    }

    // End of frame: writes every key changed since the last good flush in one transaction (coalesced keys
    // only when their interval is up). Once it returns the values it wrote survive the process being killed. Throws
    // PreferenceError when they could not be written; after a failure the file is tried again only once kRetryInterval
    // has passed.
    void flush();
    // Pause and quit: flush() at once whatever the retry spacing, then sync the database so the values
    // survive a power cut as well.
    void flush_sync();

    bool has_pending() const { return !pending_.empty(); }
    // How many transactions have been stored so far: a copy of the file kept elsewhere (the browser's
    // IndexedDB) is brought up to date when this changes.
    std::uint64_t commits() const { return commits_; }
    // Why values cannot be stored now, in a few words for the player ("the disk is full"); empty while
    // storing works.
    const std::string& problem() const { return problem_; }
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
        bool set_while_unread = false;  // gives way to the file's value once the file is read
        bool coalesced = false;         // stored on the coalesced schedule
        bool empty = false;             // marked coalesced before it held a value: reads as absent
    };
    // Transparent hashing lets a read of a literal key look up a string_view without building a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    const PreferenceValue* find(std::string_view key) const {
        const auto it = entries_.find(key);
        return it == entries_.end() || it->second.empty ? nullptr : &it->second.value;
    }
    template <typename T>
    void set(std::string_view key, T value);
    void clear_pending();

    void store(bool now);
    // Whether this store() leaves coalesced entries for later; they then wait behind in pending_.
    bool coalesced_wait(bool now) const;
    bool retry_due() const;
    bool connect();
    bool open_database();
    void read_without_writing();
    void absorb(std::vector<PreferenceRow>& rows);
    void report_failure(const std::string& message, std::string cause);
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
    // The file's values are known: read, or there was no file to read. Until then nothing is written.
    bool read_ = true;
    bool unread_logged_ = false;
    std::string problem_;
    RetryClock clock_;
    std::chrono::steady_clock::time_point next_attempt_{};
    std::size_t coalesced_pending_ = 0;  // entries of pending_ that are coalesced
    std::uint64_t commits_ = 0;
    std::chrono::steady_clock::time_point next_coalesced_{};
};

}  // namespace engine
