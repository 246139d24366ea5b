// The reloads of the course, car and shop files, and the courses kept while the game watches them.
#include "content/library/data_watch.hpp"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "content/cars/car_file.hpp"
#include "content/courses/course_reader.hpp"
#include "content/library/game_data.hpp"
#include "content/screens/screen_builder.hpp"
#include "content/screens/screen_file.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/watch/file_watch.hpp"

namespace content {

namespace {

// Courses are prepared on the background loader while the watch runs on the game's thread.
std::mutex kept_mutex;
std::map<std::string, Course, std::less<>> kept_courses;

void keep(const std::string& id, Course course) {
    const std::lock_guard lock(kept_mutex);
    kept_courses[id] = std::move(course);
}

void reloaded(const std::filesystem::path& file) {
    engine::debug_log().line("Reloaded " + file.string());
}

}  // namespace

void watch_game_data(engine::FileWatch& watch, engine::World& world) {
    for (int level = 1; level <= 10; ++level) {
        const std::string id = course_id(level);
        keep(id, load_course(game_course_folder(), id));
        watch.watch(game_course_folder() / (id + ".toml"), [&world, id, level](const std::filesystem::path& file) {
            keep(id, load_course(file.parent_path(), id));
            reloaded(file);
            // The level on screen starts again on the new course, as its restart button would start it.
            const bool playing = world.scenes().active_scene() == game::scenes::PlayArea_Final &&
                                 world.prefs().get_int(game::keys::LVL_NO) == level;
            if (playing && !world.scenes().has_pending()) {
                engine::debug_log().line("Level " + std::to_string(level) + " restarts on its new course");
                world.scenes().load(game::scenes::way(game::scenes::PlayArea_Final, game::scenes::Exit::Restart));
            }
        });
    }
    for (int number = 1; number <= 2; ++number)
        watch.watch(game_car_folder() / ("car_" + std::to_string(number) + ".toml"),
                    [number](const std::filesystem::path& file) {
                        reload_shipped_car(number);
                        reloaded(file);
                    });
    watch.watch(game_car_folder() / "shop.toml", [](const std::filesystem::path& file) {
        reload_shipped_shop();
        reloaded(file);
    });
    // The palette and the screens: kept as they are now, a checked edit replaces the kept text and shows
    // the next time its screen is built.
    std::vector<std::string> screens{"palette"};
    for (const char* id : kScreenFiles) screens.emplace_back(id);
    for (const std::string& id : screens) {
        keep_screen_text(id, read_screen_text_file(game_screen_folder(), id));
        watch.watch(game_screen_folder() / (id + ".toml"), [id](const std::filesystem::path& file) {
            std::string text = read_screen_text_file(file.parent_path(), id);
            check_screen_text(file.parent_path(), id, text);
            keep_screen_text(id, std::move(text));
            engine::debug_log().line("Reloaded " + file.string() + " (shown when its screen opens next)");
        });
    }
}

std::optional<Course> watched_course(std::string_view id) {
    const std::lock_guard lock(kept_mutex);
    const auto found = kept_courses.find(id);
    if (found == kept_courses.end()) return std::nullopt;
    return found->second;
}

void stop_watching_courses() {
    {
        const std::lock_guard lock(kept_mutex);
        kept_courses.clear();
    }
    forget_kept_screen_texts();
}

}  // namespace content
