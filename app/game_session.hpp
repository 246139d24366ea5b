#pragma once
// Everything one run of the game owns: the data folder, the store, the world and its scenes.

#include <memory>

#include "app/input_script.hpp"
#include "app/options.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/watch/file_watch.hpp"

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    engine::World& world() { return *world_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    // A scripted player, fed before each frame by the frame loop.
    void set_script(InputScript script) { script_ = std::move(script); }
    InputScript* script() { return script_ ? &*script_ : nullptr; }
    // The watch on the data files (--watch), stepped by the frame loop; null without the flag.
    engine::FileWatch* watch() { return watch_.get(); }

    // The closing report: scene, frames, last error.
    void print_report(long frames) const;
    // After the run: why values the game changed are not stored, or empty when everything was stored.
    std::string unsaved_progress() const;

private:
    std::filesystem::path data_dir_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::World> world_;
    std::optional<InputScript> script_;
    std::unique_ptr<engine::FileWatch> watch_;
};

// Where the saved game lives: the flag, then DRIFT_GARAGE_DATA_DIR, then the user's data folder.
std::filesystem::path resolve_data_dir(const Options& options);

}  // namespace app
