#pragma once
// The game's scenes by name, spelled as the scene manager knows them, and the scene map: which scene
// leads to which, and by what. The scenes register under these names (content/scenes/
// register_scenes.cpp); the buttons, the loading screen and the tests take their destinations from
// the map.

#include <array>
#include <string_view>

namespace game::scenes {

using Scene = std::string_view;

// The main menu with the garage: where the game starts and where a failed load falls back to.
inline constexpr Scene Splash = "Splash";
// The loading screen between the menu and a level, either way.
inline constexpr Scene Loading = "Loading";
// The level: the ten courses, the car and the level's screens.
inline constexpr Scene PlayArea_Final = "PlayArea_Final";
// A place to drive the car, opened only with --scene.
inline constexpr Scene Sandbox = "Sandbox";
// The renderer's benchmark, opened only with --scene and by the benchmarks.
inline constexpr Scene Benchmark = "Benchmark";

inline constexpr std::array<Scene, 5> kAll = {Splash, Loading, PlayArea_Final, Sandbox, Benchmark};

// The scene the game opens, the scene --level and --autopilot open, and the one a failed load ends on.
inline constexpr Scene kFirst = Splash;
inline constexpr Scene kLevel = PlayArea_Final;
inline constexpr Scene kFallback = Splash;

// What takes the player from one scene to the next.
enum class Exit {
    Play,        // the menu's play button (or a level picked)
    Reset,       // the progress reset, which opens the menu afresh
    Home,        // the loading screen after a home button of the level
    Level,       // the loading screen otherwise
    Restart,     // the level's restart buttons
    Next,        // the complete screen's next button
    Level_Home,  // the pause, failed and complete screens' home buttons, through the loading screen
    Touch_Home,  // the touch panel's home button, straight to the menu
};

struct Link {
    Scene from;
    Exit exit;
    Scene to;
};

// The scene map: every way from one scene to another, each (from, exit) once.
inline constexpr std::array<Link, 8> kMap = {{
    {Splash, Exit::Play, Loading},
    {Splash, Exit::Reset, Splash},
    {Loading, Exit::Home, Splash},
    {Loading, Exit::Level, PlayArea_Final},
    {PlayArea_Final, Exit::Restart, Loading},
    {PlayArea_Final, Exit::Next, Loading},
    {PlayArea_Final, Exit::Level_Home, Loading},
    {PlayArea_Final, Exit::Touch_Home, Splash},
}};

// The scene `exit` leads to from `from`; empty when the map has no such way.
constexpr Scene next(Scene from, Exit exit) {
    for (const Link& l : kMap)
        if (l.from == from && l.exit == exit) return l.to;
    return {};
}

// next() for a way the map must have: a way it lacks does not compile.
consteval Scene way(Scene from, Exit exit) {
    const Scene to = next(from, exit);
    if (to.empty()) throw "the scene map has no such way";
    return to;
}

}  // namespace game::scenes
