// The preference store: values in memory, changes written to SQLite at the end of each frame.
#include "platform/engine/prefs/preference_store.hpp"

#include <unistd.h>

#include <chrono>

#include "platform/engine/core/log.hpp"
#include "platform/engine/prefs/corrupt_file_quarantine.hpp"
#include "platform/engine/prefs/data_folder.hpp"
#include "platform/engine/prefs/preference_database.hpp"

namespace engine {

namespace {
const std::string kEmptyText;
}

PreferenceStore::PreferenceStore(std::filesystem::path db_file)
    : file_(std::move(db_file)), database_(std::make_unique<PreferenceDatabase>()) {
    if (open_database()) return;
    // Cannot write here (a read-only folder, say): still show the player what is saved, if it can be read.
    if (auto rows = PreferenceDatabase::read_only_snapshot(file_)) {
        absorb(*rows);
        debug_log().line("Preferences: read " + std::to_string(rows->size()) +
                         (rows->size() == 1 ? " saved value from " : " saved values from ") + file_.string() +
                         " without write access");
    }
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
        flush();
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
    } else if (it->second.value.holds(value)) {
        return;  // the message-board keys are republished every frame, mostly unchanged
    }
    it->second.value.assign(value);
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
    if (!persistent_) {
        clear_pending();
        return;
    }
    if (pending_.empty()) return;
    if (!database_->is_open() && !open_database()) throw PreferenceError();

    batch_.clear();
    for (const Map::value_type* entry : pending_) batch_.push_back({entry->first, &entry->second.value});
    if (auto error = database_->write(batch_)) {
        // Reopen next time: that also recovers a connection stuck read-only or a file that went away.
        database_->close();
        report_failure("could not store values in " + file_.string() + ": " + *error);
        throw PreferenceError();
    }
    clear_pending();
    unsynced_ = true;
    report_success();
}

void PreferenceStore::flush_sync() {
    flush();
    if (!persistent_ || !unsynced_ || !database_->is_open()) return;
    if (auto error = database_->checkpoint()) {
        report_failure("could not sync " + file_.string() + ": " + *error);
        throw PreferenceError();
    }
    unsynced_ = false;
    report_success();
}

bool PreferenceStore::open_database() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        report_failure("could not create the folder " + file_.parent_path().string() + ": " + ec.message());
        return false;
    }

    auto result = database_->open(file_);
    if (result.status == PreferenceDatabase::OpenStatus::kCorrupt) {
        const std::string reason = result.error;
        const auto moved = move_aside_corrupt_file(file_, std::chrono::system_clock::now());
        if (!moved.moved) {
            report_failure(file_.string() + " is not a readable preference database (" + reason +
                           ") and could not be moved aside: " + moved.error);
            return false;
        }
        debug_log().line("Preferences: " + file_.string() + " is not a readable preference database (" + reason +
                         "); moved it to " + moved.moved_to.string() + " and started a fresh store");
        if (!moved.error.empty()) debug_log().line("Preferences: " + moved.error);
        result = database_->open(file_);
    }
    if (result.status != PreferenceDatabase::OpenStatus::kOpen) {
        std::string error = result.error;
        // SQLite's own text for a file it may not create names the wrong cause; say what the folder allows.
        const auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
        if (access(folder.c_str(), W_OK) != 0) error += "; the folder " + folder.string() + " is not writable";
        report_failure("could not open " + file_.string() + ": " + error);
        return false;
    }
    absorb(result.rows);
    return true;
}

void PreferenceStore::absorb(std::vector<PreferenceRow>& rows) {
    // A value set since the last good flush is newer than anything on disk and stays.
    for (PreferenceRow& row : rows) {
        auto it = entries_.find(row.key);
        if (it == entries_.end()) {
            entries_.emplace(std::move(row.key), Entry{std::move(row.value), false});
        } else if (!it->second.dirty) {
            it->second.value = std::move(row.value);
        }
    }
}

void PreferenceStore::report_failure(const std::string& message) {
    if (failing_) return;
    failing_ = true;
    debug_log().line("Preferences: " + message + "; keeping values in memory and retrying");
}

void PreferenceStore::report_success() {
    if (!failing_) return;
    failing_ = false;
    debug_log().line("Preferences: storing values in " + file_.string() + " works again");
}

}  // namespace engine
