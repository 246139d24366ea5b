// The scene map: every scene it names is one the game registers, each way out of a scene is listed
// once, and the loading screen and the level's buttons go where the map says.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "content/scenes/loading_scene.hpp"
#include "content/scenes/register_scenes.hpp"
#include "game/level/MobileButtons.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "support/test_world.hpp"

namespace {

namespace scenes = game::scenes;
using testing_support::TestWorld;

TEST(SceneMap, NamesOnlyScenesTheGameRegistersAndEachWayOnce) {
    TestWorld w;
    content::register_scenes(w.world());
    for (scenes::Scene s : scenes::kAll) EXPECT_TRUE(w->scenes().has_scene(s)) << s;
    std::set<std::pair<std::string, int>> ways;
    for (const scenes::Link& l : scenes::kMap) {
        const auto known = [](scenes::Scene s) {
            return std::find(scenes::kAll.begin(), scenes::kAll.end(), s) != scenes::kAll.end();
        };
        EXPECT_TRUE(known(l.from)) << l.from;
        EXPECT_TRUE(known(l.to)) << l.to;
        EXPECT_TRUE(ways.insert({std::string(l.from), static_cast<int>(l.exit)}).second)
            << l.from << " has two ways out by one exit";
        EXPECT_EQ(scenes::next(l.from, l.exit), l.to);
    }
    EXPECT_TRUE(scenes::next(scenes::Sandbox, scenes::Exit::Play).empty()) << "the sandbox leads nowhere";
    EXPECT_EQ(scenes::kFirst, "Splash");
    EXPECT_EQ(scenes::kLevel, "PlayArea_Final");
}

// A world with the real loading screen and a stand-in for every other scene of the map.
struct MapWorld {
    MapWorld() {
        for (scenes::Scene s : scenes::kAll)
            if (s != scenes::Loading)
                w->scenes().register_scene(std::string(s), {nullptr, [](engine::World&, engine::SceneAssets*) {}});
        w->scenes().register_scene(std::string(scenes::Loading), content::loading_scene());
        w->scenes().set_wait_for_preparation(true);
    }
    // Frames until the scene is no longer `scene`, at most ten seconds of them.
    void leave(scenes::Scene scene) {
        for (int i = 0; i < 600 && w->scenes().active_scene() == scene; ++i) w.frames(1);
    }
    TestWorld w;
};

TEST(SceneMap, TheLoadingScreenGoesWhereTheMapSays) {
    for (auto [home, exit] : {std::pair{1, scenes::Exit::Home}, std::pair{0, scenes::Exit::Level}}) {
        MapWorld m;
        m.w.prefs().set_int(game::keys::CHK_HOME, home);
        m.w->scenes().switch_now(scenes::Loading);
        m.leave(scenes::Loading);
        EXPECT_EQ(m.w->scenes().active_scene(), scenes::next(scenes::Loading, exit)) << "CHK_HOME " << home;
    }
}

TEST(SceneMap, TheLevelsButtonsGoWhereTheMapSays) {
    struct Case {
        const char* name;
        void (*press)(engine::Object&);
        scenes::Exit exit;
    };
    const Case cases[] = {
        {"touch restart", [](engine::Object& o) { o.add_component<game::MobileButtons>().BT_Restart(); },
         scenes::Exit::Restart},
        {"touch home", [](engine::Object& o) { o.add_component<game::MobileButtons>().BT_Home(); },
         scenes::Exit::Touch_Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapWorld m;
        m.w->scenes().switch_now(scenes::PlayArea_Final);
        c.press(m.w->create_object("Buttons"));
        m.w.frames(1);
        EXPECT_EQ(m.w->scenes().active_scene(), scenes::next(scenes::PlayArea_Final, c.exit));
    }
}

}  // namespace
