// The partner selector: the chosen partner shown and the others hidden, once, when it starts.

#include "game/garage/Selected_Parter.hpp"

#include <gtest/gtest.h>

#include "platform/engine/core/object.hpp"
#include "support/test_world.hpp"

namespace {

TEST(SelectedParter, ShowsTheChosenPartnerWhenItStarts) {
    // Per partner, '1' shown and '0' hidden: before the start, and after it.
    struct Case {
        int chosen;
        const char* before;
        const char* shown;
    };
    const Case cases[] = {{1, "000", "100"},
                          {2, "101", "010"},
                          {3, "000", "001"},
                          // The chosen one already shown: nothing changes.
                          {2, "111", "111"},
                          // No such partner.
                          {0, "010", "010"},
                          {4, "010", "010"}};
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        w.prefs().set_int("SELECTED_PARTNER_INDEX", c.chosen);
        engine::Object& holder = w->create_object("Partners");
        auto& sel = holder.add_component<game::Selected_Parter>();
        for (int p = 0; p < 3; ++p) {
            engine::Object& partner = w->create_object("Partner", &holder);
            partner.set_active(c.before[p] == '1');
            sel.All_Character.push_back(&partner);
        }
        w.frames(1);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(sel.All_Character[i]->active_self(), c.shown[i] == '1')
                << "chosen " << c.chosen << " partner " << i + 1;
        // Afterwards it leaves the partners alone.
        w.prefs().set_int("SELECTED_PARTNER_INDEX", 3);
        w.frames(1);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sel.All_Character[i]->active_self(), c.shown[i] == '1');
    }
}

}  // namespace
