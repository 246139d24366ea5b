// The level scene's courses: only the current level's course is shown and simulated, the car waits
// at one of its start points, and a course that cannot be read shows its message in the level instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/courses/course_reader.hpp"
#include "content/library/game_data.hpp"
#include "content/scenes/register_scenes.hpp"
#include "game/level/Level_Manager.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;

// Walks from the object itself up through its parents and returns the nearest one whose name
// starts with "Course level_". A course's root therefore yields itself, and an object outside any
// course, such as one with no matching ancestor, yields null, which callers take as "belongs to no
// course".
engine::Object* course_root(engine::Object& o) {
    for (engine::Object* p = &o; p; p = p->parent())
        if (p->name().rfind("Course level_", 0) == 0) return p;
    return nullptr;
}

TEST(LevelScene, OnlyTheCurrentCourseIsShownAndSimulatedAndTheCarWaitsAtItsStart) {
    testing_support::TestWorld w;
    content::register_scenes(w.world());
    // LVL_NO counts from 1 while Lvl_Track counts from 0, so level 4 is slot 3 throughout this
    // test.
    w.prefs().set_int(keys::LVL_NO, 4);
    w->scenes().switch_now("PlayArea_Final");
    w.frames(2);
    auto* manager = w->find("Level_Manager")->get_component<game::Level_Manager>();
    ASSERT_EQ(manager->Lvl_Track.size(), 10u);
    // Only the level played is built: a level plays in a scene of its own.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(manager->Lvl_Track[i] != nullptr, i == 3) << i;
    ASSERT_NE(manager->Lvl_Track[3], nullptr);
    EXPECT_TRUE(manager->Lvl_Track[3]->active_self());
    // Level 4's time, counting down since the level started.
    EXPECT_NEAR(game::PlayArea::timeLeft, 320, 0.1f);

    // Nothing of an inactive course is drawn or in the physics world.
    for (engine::MeshRenderer* r : w->live<engine::MeshRenderer>()) {
        // Renderers outside any course give null here and are passed over; one that does sit in a
        // course must sit in level 4's.
        if (engine::Object* root = course_root(r->object())) {
            EXPECT_EQ(root, manager->Lvl_Track[3].get());
        }
    }
    std::size_t active_colliders = 0, other_courses = 0;
    for (engine::Object* o : w->objects()) {
        // Adds 1 or 0 per object, so an object in the hierarchy but switched off does not raise
        // the count the physics world is held to.
        if (o->get_component<engine::Collider>()) active_colliders += o->active_in_hierarchy();
        if (engine::Object* root = course_root(*o); root && root != manager->Lvl_Track[3].get()) ++other_courses;
    }
    ASSERT_NE(engine::PhysicsWorld::of(w.world()), nullptr);
    EXPECT_EQ(other_courses, 0u) << "no other course is built";
    // The bound is one-sided with a margin of 8: it catches colliders that switched-off objects
    // left in the physics world, not colliders that are absent from it.
    EXPECT_LE(engine::PhysicsWorld::of(w.world())->collider_count(), active_colliders + 8);

    auto cars = w->find_all_components<vehicle::VehicleController>();
    ASSERT_EQ(cars.size(), 1u);
    // Starts far above any distance expected here, so the first start point replaces it and the
    // smallest of the three distances remains.
    float nearest = 1e9f;
    for (const char* start : {"CAR_RESET_POS", "CAR_RESET_POS_1", "CAR_RESET_POS_2"}) {
        engine::Object* point = w->find(start);
        ASSERT_NE(point, nullptr) << start;
        // The start point found by name must be the played course's own, or the distance below
        // would be measured to the wrong place.
        ASSERT_EQ(course_root(*point), manager->Lvl_Track[3].get()) << start;
        nearest =
            std::min(nearest, (cars.front()->object().transform().position() - point->transform().position()).length());
    }
    EXPECT_LT(nearest, 1.0f) << "the car waits at one of the course's start points";
}

TEST(LevelScene, ALevelNumberOutsideTheTenPlaysLevelOne) {
    for (int stored : {0, -3, 11}) {
        // Each stored number gets a fresh world, so the level written back by one round cannot
        // feed the next.
        testing_support::TestWorld w;
        content::register_scenes(w.world());
        // Zero in the table stands for a key that was never written, so nothing is stored for it;
        // -3 and 11 lie on either side of 1 to 10.
        if (stored != 0) w.prefs().set_int(keys::LVL_NO, stored);
        w->scenes().switch_now("PlayArea_Final");
        w.frames(2);
        auto* manager = w->find("Level_Manager")->get_component<game::Level_Manager>();
        EXPECT_TRUE(manager->Lvl_Track[0]->active_self()) << stored;
        // The level does not merely fall back for this run: it also writes the corrected number to
        // the store.
        EXPECT_EQ(w.prefs().get_int(keys::LVL_NO), 1) << stored;
        EXPECT_NEAR(game::PlayArea::timeLeft, 120, 0.1f) << stored;
    }
}

TEST(LevelScene, ACourseThatCannotBeReadShowsItsMessageAndTheWayHome) {
    const auto dir = std::filesystem::temp_directory_path() / "drift_garage_bad_courses";
    std::filesystem::create_directories(dir);
    // All ten courses are copied, so the one broken below is the only fault in the folder.
    // overwrite_existing lets the test run again over a folder left behind.
    for (int level = 1; level <= 10; ++level)
        std::filesystem::copy_file(content::course_folder() / (content::course_id(level) + ".toml"),
                                   dir / (content::course_id(level) + ".toml"),
                                   std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "level_03.toml") << "title = \"Broken\"\nlevel = \"three\"\n";
    // The variable belongs to the whole process, so it is cleared again right after the frames
    // that need it and before the first ASSERT, which could leave the test early.
    setenv("DRIFT_GARAGE_COURSE_DIR", dir.c_str(), 1);

    testing_support::TestWorld w;
    content::register_scenes(w.world());
    w.prefs().set_int(keys::LVL_NO, 3);
    w->scenes().switch_now("PlayArea_Final");
    w.frames(2);
    unsetenv("DRIFT_GARAGE_COURSE_DIR");
    EXPECT_EQ(w->scenes().active_scene(), "PlayArea_Final") << "the level stays up to say what is wrong";
    engine::Object* panel = w->find("Course Error");
    ASSERT_NE(panel, nullptr);
    bool said = false;
    std::vector<engine::Text*> texts;
    panel->get_components_in_children(texts);
    // Gathers over every text under the panel, so the message may be on any of them but must match
    // in full.
    for (engine::Text* t : texts) said |= t->text() == "level_03: line 2: level: expected a number";
    EXPECT_TRUE(said);
    auto* manager = w->find("Level_Manager")->get_component<game::Level_Manager>();
    EXPECT_EQ(manager->Lvl_Track[2], nullptr);
    EXPECT_EQ(manager->Lvl_Track[3], nullptr) << "only the level played is built";
    // The game read its files at the start; one that fails now is a fault the app hears of (and exits 4).
    const auto* faults = w->find_service<content::DataFaults>();
    ASSERT_NE(faults, nullptr);
    ASSERT_EQ(faults->faults().size(), 1u);
    EXPECT_EQ(faults->faults()[0], "course error: level_03: line 2: level: expected a number");

    // The click only asks for the menu; the frame after it carries out the switch that the next
    // line checks.
    ASSERT_TRUE(w->find("BT_Touch_Home")->get_component<engine::Button>()->click());
    w.frames(1);
    EXPECT_EQ(w->scenes().active_scene(), "Splash");
    std::filesystem::remove_all(dir);
}

}  // namespace
