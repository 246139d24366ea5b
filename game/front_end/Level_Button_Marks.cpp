// Stars and the highlight on the menu's level buttons, from the saved progress.
#include "game/front_end/Level_Button_Marks.hpp"

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

namespace {
void mark(const std::vector<engine::Ref<engine::Object>>& marks, std::size_t i, bool on) {
    if (i >= marks.size()) return;
    if (engine::Object* o = marks[i]) o->set_active(on);
}
}  // namespace

void Level_Button_Marks::update() {
    // Levels below the progress counter are finished; the counter's own level is the next one.
    const int next = prefs().get_int(keys::LVL_COMPLETED);
    const int selected = prefs().get_int(keys::LVL_NO);
    for (std::size_t i = 0; i < 10; ++i) {
        int level = static_cast<int>(i) + 1;
        mark(Completed_Obj, i, level < next);
        mark(Lock_Obj, i, false);
        mark(SelectedLvl_Obj, i, level == selected);
    }
}

}  // namespace game
