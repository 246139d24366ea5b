#pragma once
// The one notice a player gets when the saved game stops being stored: a thin strip across the top of
// the window, "Progress can't be saved: <cause>", shown for a few seconds over whatever scene is up.
// The same strip tells a designer running with --watch that an edited data file could not be taken.

#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace app {

class SaveNotice {
public:
    static constexpr float kSeconds = 6.0f;
    static constexpr const char* kPrefix = "Progress can't be saved: ";

    explicit SaveNotice(engine::World& world) : world_(world) {}
    // Before each frame, with the seconds the last one took: puts the strip up the first time the store
    // reports a problem, keeps it over the scene's own interface, and takes it down when its time is up.
    void update(float seconds);
    // A reason the saved game is not kept that the store cannot see itself (a browser that keeps no copy of
    // its file); shown the same way when the store has none of its own.
    void set_outside_problem(std::string why) { outside_ = std::move(why); }
    // Puts up another notice the same way for kSeconds, in place of the one shown (a data file the game
    // could not reload).
    void show(std::string text);

private:
    void put_up();
    bool on_top() const;

    engine::World& world_;
    std::string text_;
    std::string outside_;
    bool shown_ = false;
    float left_ = 0;
    engine::Object* strip_ = nullptr;
};

}  // namespace app
