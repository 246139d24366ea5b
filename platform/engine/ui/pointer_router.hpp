#pragma once
// Delivers the pointers of a frame (the mouse and every finger) to the interface. A press goes
// to the topmost shown widget under it that receives touches; from there it climbs to the
// nearest button, slider or scrollbar on that object or its parents. A widget without one
// (a dialog's backdrop, say) swallows the press, so what lies beneath stays untouched.
// Each pointer keeps the widget it pressed: a button hears press down, then press up on
// release, and a click when the release is over the same button. Sliders and scrollbars
// follow their pointer while it is held.
//
// Call route() once per frame after the input is fed and before the frame runs.

#include <map>
#include <vector>

#include "platform/engine/core/ref.hpp"
#include "platform/engine/ui/ui_layout.hpp"

namespace engine {

class World;
class Input;

class PointerRouter {
public:
    void route(World& world, Vec2 window_size);
    // Same, with an already computed layout.
    void route(World& world, const std::vector<LaidOutElement>& layout);

    // The topmost laid-out widget at a window point that receives touches, or null.
    static const LaidOutElement* hit(const std::vector<LaidOutElement>& layout, Vec2 window_point);
    // The widget that handles a press on `hit`: the nearest button, slider or scrollbar on it
    // or its parents; null when the press is swallowed.
    static UiElement* handler_for(UiElement* hit);

    // Pointers currently holding a widget.
    std::size_t captured() const { return captures_.size(); }

private:
    struct Capture {
        // Reads as null once the widget is destroyed while held.
        Ref<UiElement> handler;
    };
    void press(World& world, const std::vector<LaidOutElement>& layout, int id, Vec2 p);
    void drag(World& world, const std::vector<LaidOutElement>& layout, int id, Vec2 p);
    void release(World& world, const std::vector<LaidOutElement>& layout, int id, Vec2 p);
    std::map<int, Capture> captures_;
};

}  // namespace engine
