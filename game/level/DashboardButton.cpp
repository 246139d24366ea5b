// Engine state, icons and the forward/reverse toggle of the dashboard.
#include "game/level/DashboardButton.hpp"

#include <algorithm>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/scrollbar.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

// Keeps a list of the scene's cars and drives their engines and gears from one dashboard button. A
// click refreshes the list, then goes by kind: gear buttons flip the direction, engine buttons
// publish the new engine state, and the rest fall through to the base class. The gear button and
// the scrollbar share gearDirection, so each side must update it before the other can react.
// apply_gear works on the list as it stands, so it relies on an earlier refresh from on_enable, a
// click or a slider change.
void DashboardButton::GetVehicles() {
    carControllers.clear();
    // The cars in the order they were made, whatever order the live list keeps.
    auto cars = world().live_copy<vehicle::VehicleController>();
    std::sort(cars.begin(), cars.end(),
              [](const auto* a, const auto* b) { return a->object().serial() < b->object().serial(); });
    for (vehicle::VehicleController* c : cars) carControllers.emplace_back(c);
}

void DashboardButton::on_enable() {
    GetVehicles();
}

void DashboardButton::show_icon(const engine::TexturePtr& icon) {
    if (!icon) return;
    if (auto* img = object().get_component<engine::Image>()) img->set_picture(icon);
}

void DashboardButton::start() {
    if (auto* bar = object().get_component<engine::Scrollbar>()) {
        gearSlider = bar;
        bar->add_on_value_changed([this](float v) { gear_slider_changed(v); });
    }
    // A button without a forward indicator leaves the cars' gears alone at start.
    if (GRAR_BTN[0]) apply_gear();
    show_icon(Engine_On);
    prefs().set_int(keys::EnginSTART_STOP, 1);
}

void DashboardButton::clicked() {
    GetVehicles();
    if (kind == Kind::Gear) {
        BT_GEAR();
        return;
    }
    if (kind != Kind::EngineStart) {
        vehicle::DashboardButton::clicked();
        return;
    }
    for (vehicle::VehicleController* c : carControllers) {
        if (!c) continue;
        // Sampled before start_stop_engine, so for a controlled car the icon and the stored flag
        // show the state the click leads to: a running engine gives Engine_Off and 0.
        const bool running = c->engine_running();
        show_icon(running ? Engine_Off : Engine_On);
        prefs().set_int(keys::EnginSTART_STOP, running ? 0 : 1);
        if (c->can_control) c->start_stop_engine();
    }
}

void DashboardButton::BT_GEAR() {
    // The direction changes before the bar moves, so a callback carrying the same value finds v
    // equal to gearDirection and returns without shifting the cars a second time.
    gearDirection = gearDirection == 1 ? 0 : 1;
    // Set the bar quietly: its own handler is for drags.
    if (gearSlider) {
        int keep = gearDirection;
        gearSlider->set_value(static_cast<float>(gearDirection));
        gearDirection = keep;
    }
    apply_gear();
}

void DashboardButton::Default_Gear_On_Reset() {
    gearDirection = 0;
    if (gearSlider) gearSlider->set_value(0);
    gearDirection = 0;
    apply_gear();
}

void DashboardButton::apply_gear() {
    const bool reverse = gearDirection == 1;
    for (vehicle::VehicleController* c : carControllers) {
        if (!c || !c->can_control) continue;
        c->semi_automatic_gear = true;
        // Reverse is gear -1 and forward is gear 0; semi-automatic mode is switched on first for
        // both.
        c->change_gear(reverse ? -1 : 0);
    }
    if (engine::Object* on = GRAR_BTN[reverse ? 1 : 0]) on->set_active(true);
    if (engine::Object* off = GRAR_BTN[reverse ? 0 : 1]) off->set_active(false);
}

void DashboardButton::gear_slider_changed(float value) {
    // The cast cuts the fraction off, so 0.9 still counts as 0 and reverse needs the full 1. Small
    // drags therefore match the current direction and end here.
    const int v = static_cast<int>(value);
    if (v == gearDirection) return;
    gearDirection = v;
    GetVehicles();
    for (vehicle::VehicleController* c : carControllers) {
        if (!c || !c->can_control) continue;
        c->semi_automatic_gear = true;
        c->change_gear(v == 1 ? -1 : 0);
    }
}

}  // namespace game
