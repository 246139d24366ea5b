// The dashboard buttons' own behaviour.
#include "platform/vehicle/dashboard_button.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace vehicle {

void DashboardButton::awake() {
    // Calls the virtual clicked(), so a subclass's override runs on a press. Without a Button on
    // the object nothing is hooked up.
    if (auto* b = object().get_component<engine::Button>()) b->add_on_click([this] { clicked(); });
}

std::vector<VehicleController*> DashboardButton::controllable_cars() const {
    std::vector<VehicleController*> out;
    for (VehicleController* c : world().live<VehicleController>())
        if (c->can_control && !c->object().destroying()) out.push_back(c);
    // In the order the cars were made, as the live list keeps none.
    std::sort(out.begin(), out.end(), [](const VehicleController* a, const VehicleController* b) {
        return a->object().serial() < b->object().serial();
    });
    return out;
}

void DashboardButton::clicked() {
    // Works on a separate vector of pointers, so the loop does not iterate over the world's live
    // list while the cars are being changed.
    for (VehicleController* c : controllable_cars()) {
        switch (kind) {
            case Kind::EngineStart:
                c->start_stop_engine();
                break;
            case Kind::ABS:
                // Each car flips its own state, so two cars that differ before the click still
                // differ after it. The other switches work the same way.
                c->abs = !c->abs;
                break;
            case Kind::ESP:
                c->esp = !c->esp;
                break;
            case Kind::TCS:
                c->tcs = !c->tcs;
                break;
            case Kind::Headlights:
                c->headlights_on = !c->headlights_on;
                break;
            case Kind::LeftIndicator:
                c->left_indicator = !c->left_indicator;
                break;
            case Kind::RightIndicator:
                c->right_indicator = !c->right_indicator;
                break;
            case Kind::Gear:
                // Toggles between reverse and forward: any negative gear goes to 0, and anything
                // else goes to -1, so a car in gear 3 is asked for reverse.
                c->change_gear(c->current_gear() < 0 ? 0 : -1);
                break;
        }
    }
}

void DashboardButton::gear_slider_changed(float value) {
    for (VehicleController* c : controllable_cars()) {
        // Set on every slider change, in both directions; nothing in this class clears it again.
        c->semi_automatic_gear = true;
        // The cast drops the fraction, so 0.99 still asks for gear 0 and reverse needs the value
        // to reach 1.
        c->change_gear(static_cast<int>(value) == 1 ? -1 : 0);
    }
}

}  // namespace vehicle
