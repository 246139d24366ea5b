// The preference store: values in memory, changes written to SQLite at the end of each frame (coalesced
// keys at most once a second).
#include "platform/engine/prefs/preference_store.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/core/log.hpp"
#include "platform/engine/prefs/corrupt_file_quarantine.hpp"
#include "platform/engine/prefs/data_folder.hpp"
#include "platform/engine/prefs/preference_database.hpp"

namespace engine {

namespace {
const std::string kEmptyText;
}

PreferenceStore::PreferenceStore(std::filesystem::path db_file, RetryClock clock)
    : file_(std::move(db_file)),
      database_(std::make_unique<PreferenceDatabase>()),
      clock_(clock ? std::move(clock) : RetryClock(&std::chrono::steady_clock::now)) {
    // A file that is there, or that cannot even be looked for, holds values to read before anything is written.
    std::error_code ec;
    read_ = !std::filesystem::exists(file_, ec) && !ec;
    if (!connect()) next_attempt_ = clock_() + kRetryInterval;
}

PreferenceStore::PreferenceStore(InMemoryTag) : persistent_(false) {}

PreferenceStore PreferenceStore::in_memory() {
    return PreferenceStore(InMemoryTag{});
}

std::filesystem::path PreferenceStore::default_data_dir(std::string_view product_name) {
    return data_folder_from_environment(product_name);
}

PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;

PreferenceStore::~PreferenceStore() {
    if (pending_.empty()) return;
    try {
        store(true);
    } catch (const PreferenceError&) {
        debug_log().line("Preferences: " + std::to_string(pending_.size()) + " changed values were not stored in " +
                         file_.string() + " before closing");
    }
}

const std::string& PreferenceStore::get_string(std::string_view key) const {
    const PreferenceValue* value = find(key);
    return value ? value->as_text() : kEmptyText;
}

template <typename T>
void PreferenceStore::set(std::string_view key, T value) {
    if (listener_) listener_(key);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{}).first;
    } else if (!it->second.empty && it->second.value.holds(value)) {
        return;  // the message-board keys are republished every frame, mostly unchanged
    }
    // A key marked coalesced before it held anything: its first value is a change, even 0.
    it->second.empty = false;
    it->second.value.assign(value);
    if (!read_) it->second.set_while_unread = true;
    if (!it->second.dirty) {
        it->second.dirty = true;
        pending_.push_back(&*it);
    }
}

void PreferenceStore::set_int(std::string_view key, std::int32_t value) {
    set(key, value);
}
void PreferenceStore::set_float(std::string_view key, float value) {
    set(key, value);
}
void PreferenceStore::set_string(std::string_view key, std::string_view value) {
    set(key, value);
}

void PreferenceStore::clear_pending() {
    for (Map::value_type* entry : pending_) entry->second.dirty = false;
    pending_.clear();
}

void PreferenceStore::flush() {
    store(false);
}

void PreferenceStore::flush_sync() {
    store(true);
    if (!persistent_ || !unsynced_ || !database_->is_open()) return;
    if (auto error = database_->checkpoint()) {
        report_failure("could not sync " + file_.string() + ": " + error->detail, error->cause);
        throw PreferenceError();
    }
    unsynced_ = false;
    report_success();
}

void PreferenceStore::set_coalesced(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{}).first;
        it->second.empty = true;
    }
    it->second.coalesced = true;
}

void PreferenceStore::store(bool now) {
    if (!persistent_) {
        clear_pending();
        return;
    }
    // Coalesced keys wait for their interval unless pausing, quitting or closing.
    const bool hold = !now && clock_() < next_coalesced_;
    const auto waits = [hold](const Map::value_type* entry) { return hold && entry->second.coalesced; };
    const bool due = std::any_of(pending_.begin(), pending_.end(), [&](const Map::value_type* e) { return !waits(e); });
    // An unread file is tried again even with nothing to store, so the game gets to see what it holds.
    if (!due && read_) return;
    if (!database_->is_open()) {
        // Opening costs far more than a frame: after a failure only every few seconds, unless pausing or quitting.
        const bool attempt = now || retry_due();
        if (!attempt || !connect()) {
            if (attempt) next_attempt_ = clock_() + kRetryInterval;
            if (!due) return;
            throw PreferenceError();
        }
    }
    // Reading the file may have dropped entries that gave way to it.
    const bool still_due =
        std::any_of(pending_.begin(), pending_.end(), [&](const Map::value_type* e) { return !waits(e); });
    if (!still_due) return;

    batch_.clear();
    bool wrote_coalesced = false;
    for (const Map::value_type* entry : pending_) {
        if (waits(entry)) continue;
        wrote_coalesced = wrote_coalesced || entry->second.coalesced;
        batch_.push_back({entry->first, &entry->second.value});
    }
    if (auto error = database_->write(batch_)) {
        // Reopen next time: that also recovers a connection stuck read-only or a file that went away.
        database_->close();
        next_attempt_ = clock_() + kRetryInterval;
        report_failure("could not store values in " + file_.string() + ": " + error->detail, error->cause);
        throw PreferenceError();
    }
    std::erase_if(pending_, [&](Map::value_type* entry) {
        if (waits(entry)) return false;
        entry->second.dirty = false;
        return true;
    });
    if (wrote_coalesced) next_coalesced_ = clock_() + kCoalesceInterval;
    unsynced_ = true;
    ++commits_;
    report_success();
}

bool PreferenceStore::retry_due() const {
    return clock_() >= next_attempt_;
}

bool PreferenceStore::connect() {
    if (open_database()) return true;
    // Cannot write here (a read-only folder, a full disk): still show the player what is saved, if it can be read.
    if (!read_) read_without_writing();
    return false;
}

bool PreferenceStore::open_database() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        report_failure("could not create the folder " + file_.parent_path().string() + ": " + ec.message(),
                       "the folder " + file_.parent_path().string() + " cannot be made (" + ec.message() + ")");
        return false;
    }

    const auto now = std::chrono::system_clock::now();
    // Logs a file set aside (moved or copied), or reports that it could not be.
    const auto set_aside = [this](const QuarantineResult& done, const std::string& finding, const std::string& how,
                                  const std::string& then, std::string cause) {
        if (!done.moved) {
            report_failure(file_.string() + finding + " and could not be " + how + " aside: " + done.error,
                           std::move(cause));
            return false;
        }
        debug_log().line("Preferences: " + file_.string() + finding + "; " + how + " it to " + done.moved_to.string() +
                         " and " + then);
        if (!done.error.empty()) debug_log().line("Preferences: " + done.error);
        return true;
    };
    auto result = database_->open(file_);
    if (result.status == PreferenceDatabase::OpenStatus::kCorrupt) {
        if (!set_aside(move_aside_corrupt_file(file_, now),
                       " is not a readable preference database (" + result.error + ")", "moved",
                       "started a fresh store", "the save file is damaged and cannot be moved aside"))
            return false;
        // What the damaged file held stays beside it; there is nothing left here to read first.
        read_ = true;
        result = database_->open(file_);
    }
    if (result.status == PreferenceDatabase::OpenStatus::kWrongShape) {
        absorb(result.rows);
        // The file is mended in place, in one transaction; the copy keeps it as it was found.
        if (!set_aside(copy_aside_damaged_file(file_, now),
                       " holds a preference table of the wrong layout (" + result.error + ")", "copied",
                       "rebuilt the table with the newest value of each key", "the save file cannot be mended"))
            return false;
        result = database_->open(file_, true);
    }
    if (result.status != PreferenceDatabase::OpenStatus::kOpen) {
        std::string error = result.error;
        std::string cause = result.cause;
        // SQLite's own text for a file it may not create names the wrong cause; say what the folder allows.
        const auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
        if (access(folder.c_str(), W_OK) != 0) {
            error += "; the folder " + folder.string() + " is not writable";
            cause = "the folder " + folder.string() + " is not writable";
        }
        report_failure("could not open " + file_.string() + ": " + error, cause);
        return false;
    }
    absorb(result.rows);
    return true;
}

void PreferenceStore::read_without_writing() {
    std::string why;
    if (auto rows = PreferenceDatabase::read_only_snapshot(file_, why)) {
        const std::size_t count = rows->size();
        absorb(*rows);
        debug_log().line("Preferences: read " + std::to_string(count) +
                         (count == 1 ? " saved value from " : " saved values from ") + file_.string() +
                         " without write access");
        return;
    }
    if (unread_logged_) return;
    unread_logged_ = true;
    debug_log().line("Preferences: could not read " + file_.string() + " either (" + why +
                     "); nothing is written over it until it has been read");
}

void PreferenceStore::absorb(std::vector<PreferenceRow>& rows) {
    // A value set since the last good flush is newer than anything on disk and stays, unless it was set
    // before the file could be read at all: then nobody knows it to be newer, and the file's value wins.
    std::size_t gave_way = 0;
    for (PreferenceRow& row : rows) {
        auto it = entries_.find(row.key);
        if (it == entries_.end()) {
            entries_.emplace(std::move(row.key), Entry{std::move(row.value), false, false});
        } else if (!it->second.dirty) {
            it->second.value = std::move(row.value);
            it->second.empty = false;
        } else if (it->second.set_while_unread) {
            it->second.value = std::move(row.value);
            it->second.dirty = false;
            ++gave_way;
        }
    }
    if (read_) return;
    read_ = true;
    std::erase_if(pending_, [](const Map::value_type* entry) { return !entry->second.dirty; });
    for (Map::value_type* entry : pending_) entry->second.set_while_unread = false;
    if (gave_way > 0)
        debug_log().line("Preferences: " + file_.string() + " could be read at last; its values replace " +
                         std::to_string(gave_way) + " set while it could not be read");
}

void PreferenceStore::report_failure(const std::string& message, std::string cause) {
    problem_ = std::move(cause);
    if (failing_) return;
    failing_ = true;
    debug_log().line("Preferences: " + message + "; keeping values in memory and retrying");
}

void PreferenceStore::report_success() {
    problem_.clear();
    if (!failing_) return;
    failing_ = false;
    debug_log().line("Preferences: storing values in " + file_.string() + " works again");
}

}  // namespace engine
