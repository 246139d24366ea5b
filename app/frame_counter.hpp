#pragma once
// The frame counter a desktop player turns on with F3 or in the settings ("FRAME_COUNTER"): frames
// a second and the last frame's time, in a small plate in the top right corner, over every scene.

#include <string>

namespace engine {
class Object;
class Text;
class World;
}  // namespace engine

namespace app {

class FrameCounter {
public:
    explicit FrameCounter(engine::World& world) : world_(world) {}
    // Once a frame, with the seconds the last one took; shows, updates or takes down the plate as
    // the setting says.
    void update(float seconds);
    // What the plate says now; empty when it is not shown.
    const std::string& text() const { return text_; }

private:
    void put_up();
    bool on_top() const;
    engine::World& world_;
    engine::Object* plate_ = nullptr;
    engine::Text* label_ = nullptr;
    std::string text_;
    float window_ = 0;
    int frames_ = 0;
};

}  // namespace app
