// Stars, best times and the highlight on the menu's level buttons, from the saved progress.
#include "game/front_end/Level_Button_Marks.hpp"

#include "game/level/Best_Time.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

namespace {
void mark(const std::vector<engine::Ref<engine::Object>>& marks, std::size_t i, bool on) {
    // A scene may give fewer marks than there are levels, or none; missing entries and empty
    // references are skipped.
    if (i >= marks.size()) return;
    if (engine::Object* o = marks[i]) o->set_active(on);
}
}  // namespace

void Level_Button_Marks::update() {
    // Levels below the progress counter are finished; the counter's own level is the next one.
    const int next = prefs().get_int(keys::LVL_COMPLETED);
    // The same key Splash::BT_Level writes, so the highlight follows the last level picked.
    const int selected = prefs().get_int(keys::LVL_NO);
    for (std::size_t i = 0; i < 10; ++i) {
        int level = static_cast<int>(i) + 1;
        // With the counter at 4, levels 1 to 3 are marked finished and level 4 is not.
        mark(Completed_Obj, i, level < next);
        mark(Lock_Obj, i, false);
        mark(SelectedLvl_Obj, i, level == selected);
        mark_best(i, level);
    }
}

// Index i counts from 0 and picks the widgets, while level counts from 1 and picks the saved
// record.
void Level_Button_Marks::mark_best(std::size_t i, int level) {
    const Best_Time best = Best_Time::of(prefs(), level);
    if (i < BestTime_TXT.size())
        if (engine::Text* label = BestTime_TXT[i]) {
            label->object().set_active(best.finished());
            const std::string text = best.finished() ? Best_Time::text(best.seconds) : "";
            // This runs each frame, so the text is set only when it differs from what the label
            // already holds.
            if (label->text() != text) label->set_text(text);
        }
    // The stars are checked apart from the label, so a menu may give one without the other.
    if (i >= BestStar_IMG.size()) return;
    for (std::size_t k = 0; k < 3; ++k)
        if (engine::RawImage* star = BestStar_IMG[i][k]) {
            star->object().set_active(best.finished());
            // Stars fill from the left: with 2 earned, k = 0 and 1 take Star_On and k = 2 takes
            // Star_Off.
            star->set_color(static_cast<int>(k) < best.stars ? Star_On : Star_Off);
        }
}

}  // namespace game
