// Moving the keyboard's and the pads' focus over the buttons and sliders on screen.
#include "platform/engine/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/pointer_router.hpp"
#include "platform/engine/ui/slider.hpp"

namespace engine {

namespace {

bool can_take_focus(const UiElement& e) {
    if (!e.is_active_and_enabled() || e.object().destroying()) return false;
    if (const auto* b = dynamic_cast<const Button*>(&e)) return b->interactable();
    if (const auto* s = dynamic_cast<const Slider*>(&e)) return s->interactable();
    return false;
}

// The button or slider on an object, if it has one.
UiElement* control_on(const Object& o) {
    if (auto* b = o.get_component<Button>()) return b;
    return o.get_component<Slider>();
}

// The part of two spans on one axis they share (negative when apart).
float overlap(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

}  // namespace

bool FocusNavigator::skipped(const Object& o) const {
    for (const Object* at = &o; at; at = at->parent())
        for (const Ref<Object>& s : skip)
            if (s.get() == at) return true;
    return false;
}

std::vector<FocusNavigator::Spot> FocusNavigator::spots(const std::vector<LaidOutElement>& layout) const {
    std::vector<Spot> out;
    for (const LaidOutElement& l : layout) {
        UiElement* b = control_on(l.element->object());
        if (!b || !can_take_focus(*b) || skipped(b->object())) continue;
        if (std::any_of(out.begin(), out.end(), [b](const Spot& s) { return s.element == b; })) continue;
        Vec2 c[4];
        l.corners(c);
        Spot s{b, c[0], c[0]};
        for (const Vec2& p : c) {
            s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
            s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
        }
        // Only a control a pointer could press at its middle: nothing covers it.
        const LaidOutElement* top = PointerRouter::hit(layout, s.centre());
        if (!top || PointerRouter::handler_for(top->element) != b) continue;
        out.push_back(s);
    }
    // Reading order: rows from the top (centres within a few pixels share a row), then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Spot& a, const Spot& b) {
        const Vec2 ca = a.centre(), cb = b.centre();
        if (std::fabs(ca.y - cb.y) > 8) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

std::vector<UiElement*> FocusNavigator::focusable() const {
    std::vector<UiElement*> out;
    for (const Spot& s : spots(lay_out_interface(world(), screen))) out.push_back(s.element);
    return out;
}

FocusNavigator::Move FocusNavigator::move_asked() {
    const Input& in = world().input();
    const Gamepad& pad = in.pad();
    auto pressed = [&](Key k, PadButton b) { return in.key_down(k) || pad.button_down(b); };
    if (in.key_down(Key::Tab)) return in.key(Key::Shift) ? Move::Previous : Move::Next;
    // A press moves at once; holding it (or the stick) repeats.
    Move now = Move::None;
    if (in.key(Key::Up) || pad.button(PadButton::DpadUp)) now = Move::Up;
    if (in.key(Key::Down) || pad.button(PadButton::DpadDown)) now = Move::Down;
    if (in.key(Key::Left) || pad.button(PadButton::DpadLeft)) now = Move::Left;
    if (in.key(Key::Right) || pad.button(PadButton::DpadRight)) now = Move::Right;
    const float sx = pad.axis(PadAxis::LeftX), sy = pad.axis(PadAxis::LeftY);
    if (now == Move::None && std::max(std::fabs(sx), std::fabs(sy)) >= stick_threshold) {
        if (std::fabs(sx) > std::fabs(sy))
            now = sx > 0 ? Move::Right : Move::Left;
        else
            now = sy > 0 ? Move::Down : Move::Up;
    }
    const bool fresh = pressed(Key::Up, PadButton::DpadUp) || pressed(Key::Down, PadButton::DpadDown) ||
                       pressed(Key::Left, PadButton::DpadLeft) || pressed(Key::Right, PadButton::DpadRight);
    if (now == Move::None) {
        held_ = Move::None;
        return Move::None;
    }
    if (now != held_ || fresh) {
        held_ = now;
        repeat_in_ = repeat_delay;
        return now;
    }
    repeat_in_ -= time().unscaled_delta_time();
    if (repeat_in_ > 0) return Move::None;
    repeat_in_ += repeat_every;
    return now;
}

void FocusNavigator::focus(UiElement* e) {
    if (focused_.get() == e) return;
    if (pressing_) release_press(false);
    if (UiElement* old = focused_.get()) old->set_focused(false);
    focused_ = e;
    if (e) e->set_focused(showing_);
}

void FocusNavigator::release_press(bool click) {
    Button* b = pressing_.get();
    pressing_ = nullptr;
    if (!b) return;
    b->press_up();
    if (click && b == focused_.get() && can_take_focus(*b)) b->click();
}

void FocusNavigator::update() {
    const Input& in = world().input();
    const Gamepad& pad = in.pad();
    // A pointer in use: the focus hides until the keys or a pad are used again.
    if (!in.pointer_events().empty() && showing_) {
        showing_ = false;
        if (pressing_) release_press(false);
        if (UiElement* e = focused_.get()) e->set_focused(false);
    }

    const Move move = move_asked();
    const bool activate = in.key_down(Key::Enter) || in.key_down(Key::Space) || pad.button_down(PadButton::A);
    const bool activate_released = in.key_up(Key::Enter) || in.key_up(Key::Space) || pad.button_up(PadButton::A);
    const bool asked = move != Move::None || activate || activate_released;
    // Between presses it only has to notice a screen coming or going (widgets shown or hidden
    // change the live count) or the focused button turning unpressable; and while nothing on
    // screen can take the focus (the level being driven with the arrow keys), presses change
    // nothing either.
    const std::size_t live = world().live<UiElement>().size();
    const bool changed = live != live_widgets_ || (focused_ && !can_take_focus(*focused_));
    if (!asked && !showing_) return;
    live_widgets_ = live;
    if (!changed && (!asked || nothing_to_focus_)) return;

    const std::vector<Spot> all = spots(lay_out_interface(world(), screen));
    nothing_to_focus_ = all.empty();
    auto find = [&](const UiElement* e) {
        return std::find_if(all.begin(), all.end(), [e](const Spot& s) { return s.element == e; });
    };

    // The focused button went away: the focus moves to the screen's first choice.
    if (find(focused_.get()) == all.end()) {
        UiElement* next = nullptr;
        for (const Ref<Button>& p : preferred)
            if (p && find(p.get()) != all.end()) {
                next = p.get();
                break;
            }
        if (!next && !all.empty()) next = all.front().element;
        focus(next);
    }
    if (all.empty()) return;

    if (!showing_) {
        if (move == Move::None && !activate) return;
        // The first press shows where the focus is.
        showing_ = true;
        if (UiElement* e = focused_.get()) e->set_focused(true);
        return;
    }

    auto* button = dynamic_cast<Button*>(focused_.get());
    if (activate && button) {
        if (pressing_) release_press(false);
        if (button->press_down()) pressing_ = button;
    } else if (activate_released && pressing_) {
        release_press(true);
        return;
    }

    if (move == Move::None) return;
    const auto here = find(focused_.get());
    if (here == all.end()) return;
    const std::size_t at = static_cast<std::size_t>(here - all.begin());
    if (move == Move::Next || move == Move::Previous) {
        const std::size_t n = all.size();
        focus(all[(at + (move == Move::Next ? 1 : n - 1)) % n].element);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(focused_.get()); slider && (move == Move::Left || move == Move::Right)) {
        const float step = (slider->max_value() - slider->min_value()) * slider_step;
        slider->set_value(slider->value() + (move == Move::Right ? step : -step));
        return;
    }
    // The nearest button that way. A button in line with this one (overlapping it across the
    // move) comes before any out of line; among either, distance along the move plus the
    // distance across it, which counts thrice out of line.
    const Vec2 dir = move == Move::Up     ? Vec2{0, -1}
                     : move == Move::Down ? Vec2{0, 1}
                     : move == Move::Left ? Vec2{-1, 0}
                                          : Vec2{1, 0};
    const Spot& from = *here;
    const bool vertical = dir.x == 0;
    UiElement* best = nullptr;
    bool best_in_line = false;
    float best_score = std::numeric_limits<float>::max();
    for (const Spot& s : all) {
        if (s.element == from.element) continue;
        const Vec2 d = s.centre() - from.centre();
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        const bool in_line = vertical ? overlap(from.min.x, from.max.x, s.min.x, s.max.x) > 0
                                      : overlap(from.min.y, from.max.y, s.min.y, s.max.y) > 0;
        const float across = std::fabs(vertical ? d.x : d.y);
        const float score = along + (in_line ? 1.0f : 3.0f) * across;
        if (best_in_line && !in_line) continue;
        if ((in_line && !best_in_line) || score < best_score) {
            best_score = score;
            best = s.element;
            best_in_line = in_line;
        }
    }
    if (best) focus(best);
}

void FocusNavigator::on_disable() {
    if (pressing_) release_press(false);
    if (UiElement* e = focused_.get()) e->set_focused(false);
    focused_ = nullptr;
}

}  // namespace engine
