#pragma once
// Menus without a pointer: the keyboard and the pads move a visible focus (a rounded gold ring) over the
// buttons and sliders on screen and work them. What can take the focus is a shown, interactable
// button or slider a pointer could press at its middle, so a dialog over a screen keeps the focus
// inside it and the screen beneath waits. Up, Down, Left and Right (the arrow keys, the
// d-pad or the left stick) move to the nearest button that way, one in line first; Tab moves on
// in reading order and Shift+Tab back, round and round; Enter, Space or the pad's A press the
// focused button (it goes down on the press and clicks on the release, as under a finger). On a
// focused slider Left and Right move its value a tenth of its range instead. Back
// (Escape, the pad's B) is not the focus's: it is the device's back key, and each screen answers
// it as it always has (the main menu asks to quit, the level pauses and resumes); it never closes
// a dialog or goes back a panel.
//
// The focus shows once the keys or a pad are used (the first press only shows where it is) and
// hides when a pointer is used. When the focused button goes away (its screen closed), the focus
// goes to the first shown of the preferred buttons, else to the first button in reading order.
// A held direction repeats after a moment, on game time that a pause does not stop.
//
// One per canvas; it judges "nearest" on a window of `screen` pixels, which only has to be of
// about the real window's shape.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/ui/ui_layout.hpp"

namespace engine {

class Button;
class Object;
class UiElement;

class FocusNavigator : public Component {
public:
    // Objects whose buttons never take the focus (the level's driving controls, which the keys
    // and the pads work directly).
    std::vector<Ref<Object>> skip;
    // Where the focus goes first on a new screen, in order of preference.
    std::vector<Ref<Button>> preferred;
    Vec2 screen{1280, 720};
    float repeat_delay = 0.4f, repeat_every = 0.12f;
    // How far the left stick is pushed before it counts as a direction.
    float stick_threshold = 0.5f;

    // The share of a slider's range one Left or Right moves it.
    float slider_step = 0.1f;

    // The focused button or slider, or null; and whether the focus is shown.
    UiElement* focused() const { return focused_.get(); }
    bool showing() const { return showing_; }
    // What can take the focus now, in reading order (top to bottom, left to right).
    std::vector<UiElement*> focusable() const;

    int execution_order() const override { return -90; }
    void update() override;
    void on_disable() override;

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    struct Spot {
        UiElement* element;
        Vec2 min, max;  // window pixels, y down
        Vec2 centre() const { return (min + max) * 0.5f; }
    };
    std::vector<Spot> spots(const std::vector<LaidOutElement>& layout) const;
    Move move_asked();
    void focus(UiElement* e);
    void release_press(bool click);
    bool skipped(const Object& o) const;

    std::size_t live_widgets_ = 0;
    bool nothing_to_focus_ = false;
    Ref<UiElement> focused_;
    Ref<Button> pressing_;
    bool showing_ = false;
    Move held_ = Move::None;
    float repeat_in_ = 0;
};

}  // namespace engine
