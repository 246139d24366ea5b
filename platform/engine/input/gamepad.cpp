// Pads read together, with dead zones and one-frame edges.
#include "platform/engine/input/gamepad.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool is_trigger(PadAxis a) {
    return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
}

}  // namespace

float Gamepad::shaped(PadAxis a, int raw) {
    // Dividing -32768 by 32767 lands just below -1; the clamp brings it back to exactly -1.
    const float v = std::clamp(static_cast<float>(raw) / static_cast<float>(kAxisMax), -1.0f, 1.0f);
    const float dead = is_trigger(a) ? kTriggerDeadZone : kStickDeadZone;
    const float size = std::fabs(v);
    if (size <= dead) return 0;
    // Rises from 0 at the dead zone's edge, without a jump: a stick at 0.5 gives (0.5 - 0.15) /
    // 0.85, about 0.41.
    const float out = (size - dead) / (1 - dead);
    return v < 0 ? -out : out;
}

void Gamepad::connect(int device) {
    devices_.try_emplace(device);
}

void Gamepad::disconnect(int device) {
    // An unknown device erases nothing and is skipped; otherwise buttons that only this pad held
    // get their release edge.
    if (devices_.erase(device)) refresh_buttons();
}

void Gamepad::set_axis(int device, PadAxis axis, int raw) {
    devices_[device].axes[static_cast<std::size_t>(axis)] = raw;
    if (shaped(axis, raw) != 0) used_ = true;
}

void Gamepad::set_button(int device, PadButton button, bool pressed) {
    devices_[device].buttons[index(button)] = pressed;
    if (pressed) used_ = true;
    refresh_buttons();
}

void Gamepad::refresh_buttons() {
    for (std::size_t i = 0; i < kButtons; ++i) {
        bool any = false;
        for (const auto& [id, d] : devices_) any = any || d.buttons[i];
        // Edges follow the combined state, so a second pad pressing a held button adds none.
        if (any && !held_[i]) down_[i] = true;
        if (!any && held_[i]) up_[i] = true;
        held_[i] = any;
    }
}

float Gamepad::axis(PadAxis a) const {
    float best = 0;
    for (const auto& [id, d] : devices_) {
        const float v = shaped(a, d.axes[static_cast<std::size_t>(a)]);
        // Pads are walked in id order, so a tie keeps the lower id.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

void Gamepad::rumble(float low, float high, float seconds) {
    Rumble r{std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), std::max(seconds, 0.0f)};
    if (r.seconds <= 0 || (r.low <= 0 && r.high <= 0)) return;
    // Strength is both motors added: 0.5 + 0.4 replaces a waiting 0.8 + 0, while a tie keeps the
    // earlier request.
    if (!rumble_ || r.low + r.high > rumble_->low + rumble_->high) rumble_ = r;
}

std::optional<Rumble> Gamepad::take_rumble() {
    std::optional<Rumble> r = rumble_;
    rumble_.reset();
    return r;
}

void Gamepad::end_frame() {
    // held_ stays, or a button kept down would count as pressed again at the next refresh.
    down_.fill(false);
    up_.fill(false);
    used_ = false;
}

}  // namespace engine
