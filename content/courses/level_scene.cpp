// Building the level's course, the level chooser and the sky.
#include "content/courses/level_scene.hpp"

#include <array>
#include <string>

#include "content/courses/course_builder.hpp"
#include "content/courses/course_reader.hpp"
#include "content/library/course_library.hpp"
#include "content/library/game_data.hpp"
#include "content/pictures/picture_book.hpp"
#include "content/prefabs/diamond_template.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "game/level/Level_Manager.hpp"
#include "game/level/Level_Stars.hpp"
#include "game/level/Level_Table.hpp"
#include "game/props/Sky_Rotation.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/template_registry.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/widget_layout.hpp"

namespace content {

namespace layout = engine::layout;

namespace {

constexpr int kLevels = 10;

struct PreparedCourses : engine::SceneAssets {
    std::array<std::unique_ptr<PreparedCourse>, kLevels> courses;
};

// The message of a course that cannot be read, across the middle of the screen.
void show_course_error(engine::World& world, const std::string& message) {
    engine::Object& canvas = world.create_object("Course Error");
    auto& panel = layout::widget<engine::Image>(world, "Panel", &canvas, layout::at({0.5f, 0.5f}, {0, 0}, {1100, 260}));
    panel.set_picture(PictureBook::get().dialog_panel);
    auto& title =
        layout::widget<engine::Text>(world, "Title", &panel.object(), layout::at({0.5f, 1}, {0, -60}, {1000, 70}),
                                     "This course cannot be driven", 40.0f);
    title.set_bold(true);
    layout::widget<engine::Text>(world, "Message", &panel.object(), layout::at({0.5f, 0.5f}, {0, -20}, {1040, 120}),
                                 message, 26.0f);
    layout::widget<engine::Text>(world, "Hint", &panel.object(), layout::at({0.5f, 0}, {0, 40}, {1000, 50}),
                                 "The home button takes you back to the menu.", 24.0f);
}

}  // namespace

game::Level_Row level_row(const CoursePlay& play) {
    if (play.time <= 0) return {};
    // The sky entries are CourseLibrary's: 0 the day sky, 1 the dusk sky.
    return {play.time, play.coin_min, play.coin_max + 1, play.sky == "dusk" ? std::size_t{1} : std::size_t{0}};
}

std::shared_ptr<engine::SceneAssets> prepare_courses(engine::LoadProgress& progress) {
    PrefabLibrary::get();
    CourseLibrary::get();
    auto prepared = std::make_shared<PreparedCourses>();
    for (int level = 1; level <= kLevels; ++level) {
        prepared->courses[static_cast<std::size_t>(level - 1)] = prepare_course(level);
        progress.report(static_cast<float>(level) / kLevels);
    }
    return prepared;
}

std::shared_ptr<engine::SceneAssets> prepare_course_libraries(engine::LoadProgress& progress, int level) {
    PrefabLibrary::get();
    CourseLibrary::get();
    auto prepared = std::make_shared<PreparedCourses>();
    if (level >= 1 && level <= kLevels) prepared->courses[static_cast<std::size_t>(level - 1)] = prepare_course(level);
    progress.report(1);
    return prepared;
}

void build_courses(engine::World& world, engine::SceneAssets* assets) {
    auto* prepared = dynamic_cast<PreparedCourses*>(assets);
    std::shared_ptr<engine::SceneAssets> own;
    if (!prepared) {
        // Loaded without the background loader (a direct scene load): prepare here.
        engine::LoadProgress progress;
        own = prepare_course_libraries(progress, 0);
        prepared = static_cast<PreparedCourses*>(own.get());
    }
    world.templates().add("Diamond", build_diamond_template);

    engine::Object& levels = world.create_object("Level_Manager");
    auto& manager = levels.add_component<game::Level_Manager>();
    manager.Sky = {CourseLibrary::get().sky(0), CourseLibrary::get().sky(1)};
    levels.add_component<game::Sky_Rotation>();

    int current = world.prefs().get_int(game::keys::LVL_NO);
    if (current < 1 || current > static_cast<int>(prepared->courses.size())) {
        // A level number the menu never wrote (a level started before the menu's first run, or a
        // damaged value) plays level 1 rather than an empty scene.
        current = 1;
        world.prefs().set_int(game::keys::LVL_NO, current);
    }
    // Only the level being played is needed: the others stay unbuilt (empty entries) unless
    // they were prepared already.
    auto& own_course = prepared->courses[static_cast<std::size_t>(current - 1)];
    if (!own_course) own_course = prepare_course(current);
    std::string error;
    for (const auto& course : prepared->courses) {
        if (!course) {
            manager.Lvl_Track.push_back(nullptr);
            continue;
        }
        if (!course->ok()) {
            // The files were read at the start, so one that fails now changed since: the app hears of it.
            world.service<DataFaults>().note("course error: " + course->error);
            manager.Lvl_Track.push_back(nullptr);
            if (course->level == current) error = course->error;
            continue;
        }
        // The finish counts its stars against the course's times, and the level takes its time,
        // coins and sky from the course.
        world.service<game::Level_Stars>().set(course->level, {course->course.three_stars, course->course.two_stars});
        world.service<game::Level_Table>().set(course->level, level_row(course->course.play));
        engine::Object& root = build_course(world, *course);
        // The current course is up from the start, so the level controller, which starts before
        // the chooser, finds its start points.
        root.set_active(course->level == current);
        manager.Lvl_Track.push_back(&root);
    }
    if (!error.empty()) show_course_error(world, error);
}

}  // namespace content
