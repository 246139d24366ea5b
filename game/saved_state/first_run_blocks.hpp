#pragma once
// The three blocks that fill the store on a fresh install. Each runs only while its marker is
// unset (0, or stored with another type and still saying nothing was done: see
// PreferenceStore::is_set) and writes its marker last, so a block cut short runs again in full.

namespace engine {
class PreferenceStore;
}

namespace game::first_run {

// Run by the main menu when it starts. Returns whether it ran.
bool menu_block(engine::PreferenceStore& prefs);
// Run by the garage when it starts.
bool garage_block(engine::PreferenceStore& prefs);
// Run by the free-coin clock when it starts.
bool clock_block(engine::PreferenceStore& prefs);

}  // namespace game::first_run
