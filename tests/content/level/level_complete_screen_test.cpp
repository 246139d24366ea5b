// The level-complete screen's run figures (stars, NEW BEST, the time taken and the best time) are
// filled when the level is won and stand clear of each other and of every other part of the screen,
// inside its frame and above the banner's strip, on wide, 4:3 and tall windows.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/laid_out_boxes.hpp"
#include "content/level/level_world.hpp"
#include "game/level/Best_Time.hpp"
#include "game/level/Level_Run.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"

namespace {

using game::PlayArea;
using testing_support::Box;
using testing_support::box_of;
using testing_support::kWindows;
using testing_support::size_text;

// Wins level 2 by setting the completion flag, waits for the screen, then lays the same world out
// once per window shape. Each pass sorts the parts directly under the screen's frame into run
// figures and everything else, by object name, and compares their boxes in window pixels. The
// figures are tested against the frame, each other and the rest; the rest are not tested against
// each other.
class CompleteScreen : public testing_support::LevelWorld {};

// Each edge may stick out by half a pixel, so rounding in the layout does not fail the test: an
// inner right edge of 100.4 passes against an outer one of 100, and 100.6 does not.
bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f && inner.top >= outer.top - 0.5f &&
           inner.bottom <= outer.bottom + 0.5f;
}

TEST_F(CompleteScreen, TheRunsFiguresStandClearOfEachOtherAndOfEveryOtherPart) {
    open_level(2, false);
    w.run_for(4);
    PlayArea::CHK_LEVEL_Complete = 1;
    ASSERT_TRUE(run_until([&] { return shown("LVL_Complete_Can"); }, 1));
    const game::Level_Run& run = *w->find_all_components<game::Level_Run>().front();
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.LVLComp_Taken_TXT->text(), game::Best_Time::text(run.finish()->seconds));
    EXPECT_TRUE(run.NewBest_Obj->active_in_hierarchy());

    // These must match the object names exactly: a renamed figure would land among the other parts
    // and fail the count below.
    const std::set<std::string> figures = {"Star_1",
                                           "Star_2",
                                           "Star_3",
                                           "NewBest_Obj",
                                           "LVLComp_Taken_Caption",
                                           "LVLComp_Taken_TXT",
                                           "LVLComp_Best_Caption",
                                           "LVLComp_Best_TXT"};
    for (engine::Vec2 window : kWindows) {
        // Both boxes start at zero. If either object were not found, its box would stay empty and
        // the containment checks below would fail.
        Box frame{}, area{};
        std::vector<std::pair<std::string, Box>> mine, others;
        for (const auto& l : engine::lay_out_interface(w.world(), window)) {
            const engine::Object& o = l.element->object();
            const engine::Object* parent = o.parent();
            if (o.name() == "Above_Banner" && parent && parent->name() == "LVL_Complete_Can") area = box_of(l);
            if (o.name() == "Frame" && parent && parent->parent() && parent->parent()->name() == "LVL_Complete_Can")
                frame = box_of(l);
            // The frame's own parts: one box per object.
            if (!parent || parent->name() != "Frame" || !parent->parent() || !parent->parent()->parent() ||
                parent->parent()->parent()->name() != "LVL_Complete_Can")
                continue;
            if (l.element != o.get_component<engine::UiElement>()) continue;
            (figures.count(o.name()) ? mine : others).emplace_back(o.name(), box_of(l));
        }
        // A missing or doubled figure shows up here, and the minimum on the other parts keeps the
        // overlap loop from passing with little to compare.
        ASSERT_EQ(mine.size(), figures.size()) << size_text(window);
        ASSERT_GE(others.size(), 8u) << size_text(window);
        EXPECT_TRUE(inside(frame, area)) << "the frame reaches the banner's strip at " << size_text(window);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            EXPECT_TRUE(inside(mine[i].second, frame)) << mine[i].first << " at " << size_text(window);
            // Starting at i + 1 takes each pair once and never sets a figure against itself. Boxes
            // that merely share an edge do not count as overlapping.
            for (std::size_t j = i + 1; j < mine.size(); ++j)
                EXPECT_FALSE(mine[i].second.overlaps(mine[j].second))
                    << mine[i].first << " and " << mine[j].first << " at " << size_text(window);
            for (const auto& [name, box] : others)
                EXPECT_FALSE(mine[i].second.overlaps(box))
                    << mine[i].first << " and " << name << " at " << size_text(window);
        }
    }
}

}  // namespace
