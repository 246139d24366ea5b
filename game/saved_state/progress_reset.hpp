#pragma once
// Starting over: the settings' reset button puts every key of progress, coins, purchases and garage
// state back to what a first launch leaves in the store, and keeps the player's settings (sound,
// music, picture quality, the window's).

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

// The keys a reset keeps: the settings.
bool is_setting_key(std::string_view key);
// Every key a reset writes (all the store's keys but the settings), per-car keys included.
std::vector<std::string> progress_keys();
// Clears those keys as a fresh store has them, then runs the three first-run blocks, so the store
// holds what the menu, the garage and the free-coin clock write on a first launch.
void reset_progress(engine::PreferenceStore& prefs);

}  // namespace game
