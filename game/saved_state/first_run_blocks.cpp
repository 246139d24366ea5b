// The first-run blocks of the menu, the garage and the free-coin clock, each guarded by its marker,
// writing the tables of first_run_values.hpp.
#include "game/saved_state/first_run_blocks.hpp"

#include "game/saved_state/first_run_values.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game::first_run {

namespace {

bool run(engine::PreferenceStore& prefs, const Block& block) {
    if (prefs.is_set(block.marker)) return false;
    for (const Start_Value& v : block.values) {
        const std::string key = v.key.spelled();
        if (v.type == Start_Type::Int)
            prefs.set_int(key, static_cast<int>(v.value));
        else
            prefs.set_float(key, v.value);
    }
    prefs.set_int(block.marker, block.marker_value);
    return true;
}

}  // namespace

bool menu_block(engine::PreferenceStore& prefs) {
    return run(prefs, menu_values());
}

bool garage_block(engine::PreferenceStore& prefs) {
    return run(prefs, garage_values());
}

bool clock_block(engine::PreferenceStore& prefs) {
    return run(prefs, clock_values());
}

}  // namespace game::first_run
