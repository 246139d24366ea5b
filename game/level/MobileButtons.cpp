// The touch panel's layout per control mode, its inputs to the player's cars and its buttons.
#include "game/level/MobileButtons.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "game/level/Car_Reset.hpp"
#include "game/level/Vehicle_Hooks.hpp"
#include "game/props/Wheel_Smoke_Manage.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/scene_names.hpp"
#include "game/saved_state/stored_index.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_element.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/drive_sources.hpp"
#include "platform/vehicle/gamepad_drive.hpp"
#include "platform/vehicle/steering_wheel_widget.hpp"
#include "platform/vehicle/touch_button.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace game {

namespace {

bool shown(engine::Component* c) {
    // Reads the widget's own switch, not its parents'. An unset widget also reads as not shown,
    // which is why callers about to show one test the pointer first.
    return c && c->object().active_self();
}

void show(engine::Component* c, bool on) {
    if (c) c->object().set_active(on);
}

}  // namespace

// A widget's place is its rectangle's anchors, pivot and offset (its size stays its own); an
// object without a rectangle is placed by its local position.
MobileButtons::Placement MobileButtons::placement_of(const engine::Object& o) {
    Placement p;
    if (const auto* e = o.get_component<engine::UiElement>()) {
        const engine::UiRect& r = e->rect();
        p.anchor_min = r.anchor_min;
        p.anchor_max = r.anchor_max;
        p.pivot = r.pivot;
        p.position = {r.anchored_position.x, r.anchored_position.y, o.transform().local_position().z};
    } else {
        p.position = o.transform().local_position();
    }
    return p;
}

void MobileButtons::place(engine::Object& o, const Placement& p) {
    if (auto* e = o.get_component<engine::UiElement>()) {
        engine::UiRect& r = e->rect();
        r.anchor_min = p.anchor_min;
        r.anchor_max = p.anchor_max;
        r.pivot = p.pivot;
        // The z saved by placement_of is not used for a rectangle; only the local position branch
        // restores all three coordinates.
        r.anchored_position = {p.position.x, p.position.y};
    } else {
        o.transform().set_local_position(p.position);
    }
}

void MobileButtons::brake_back() {
    if (!brakeButton) return;
    // Anchors and pivot come from the saved placement, the offset from orgBrakeButtonPos. Both are
    // filled in start(), so this must not run earlier.
    Placement p = org_brake_;
    p.position = orgBrakeButtonPos;
    place(brakeButton->object(), p);
}

void MobileButtons::start() {
    auto& settings = world().service<vehicle::VehicleSettings>();
    // When touch is not the control type, the whole panel hides and switches itself off, leaving
    // the cars' inputs to another source.
    if (settings.controller_type != vehicle::ControllerType::Touch) {
        const std::initializer_list<engine::Component*> widgets = {
            gasButton, leftButton, rightButton, brakeButton, steeringWheel, handbrakeButton, NOSButton};
        for (engine::Component* c : widgets) show(c, false);
        if (gearButton) gearButton->set_active(false);
        set_enabled(false);
        return;
    }
    // Taken before any mode is applied, because tilt mode moves the brake and its home place could
    // not be read afterwards.
    if (brakeButton) {
        org_brake_ = placement_of(brakeButton->object());
        orgBrakeButtonPos = org_brake_.position;
    }
    GetVehicles();
    // A stored mode that is none of the three (even the smallest int) changes nothing.
    ChangeController(stored_index(prefs(), keys::CONTROL_NO, kControlModeCount, 0) - 1);
}

void MobileButtons::update() {
    auto& settings = world().service<vehicle::VehicleSettings>();
    // Something else took over the cars during the level (the autopilot): the panel lets go.
    if (settings.controller_type != vehicle::ControllerType::Touch) return;
    if (Control_TXT) Control_TXT->set_text(std::to_string(prefs().get_int(keys::CONTROL_NO)));

    // Must come before the layout, which would otherwise show again the widgets that are hidden
    // while keys or a pad drive.
    follow_devices();
    if (keys_driving_) {
        // The layout waits for the panel's return.
    } else if (settings.use_steering_wheel) {
        // The wheel wins if both flags are set. Clearing tilt here also makes gyroInput 0 below,
        // so the two do not steer together.
        if (settings.use_tilt) settings.use_tilt = false;
        // The brake goes home only in the frame the wheel appears, which covers a change from tilt
        // mode.
        if (steeringWheel && !shown(steeringWheel)) {
            show(steeringWheel, true);
            brake_back();
        }
        if (shown(leftButton)) show(leftButton, false);
        if (shown(rightButton)) show(rightButton, false);
    } else if (settings.use_tilt) {
        // Tilt needs no arrows, so the brake takes the left arrow's place. It is copied every
        // frame, and hiding the arrow does not disturb its rectangle.
        if (brakeButton && leftButton) {
            Placement left = placement_of(leftButton->object());
            place(brakeButton->object(), left);
        }
        if (shown(steeringWheel)) show(steeringWheel, false);
        if (shown(leftButton)) show(leftButton, false);
        if (shown(rightButton)) show(rightButton, false);
    } else {
        if (shown(steeringWheel)) show(steeringWheel, false);
        // A hidden left arrow means another mode was on until now, so this is the moment to put
        // the brake back before the arrow returns to that spot.
        if (leftButton && !shown(leftButton)) {
            brake_back();
            show(leftButton, true);
        }
        if (rightButton && !shown(rightButton)) show(rightButton, true);
    }

    gasInput = GetInput(gasButton);
    brakeInput = GetInput(brakeButton);
    leftInput = GetInput(leftButton) * 0.8f;
    rightInput = GetInput(rightButton) * 0.8f;
    if (steeringWheel) steeringWheelInput = steeringWheel->input();
    // With an acceleration of 0.5 and a sensitivity of 2 this gives 0.8, the same as an arrow
    // whose input is 1.
    gyroInput = settings.use_tilt ? world().input().acceleration().x * settings.tilt_sensitivity * 0.8f : 0.0f;
    handbrakeInput = GetInput(handbrakeButton);
    // Boost rests at 1, not 0. A button input of 0.4 still gives 1, 0.8 gives 2 and 1 gives 2.5,
    // so the throttle is forced open only above 0.8.
    NOSInput = std::clamp(GetInput(NOSButton) * 2.5f, 1.0f, 2.5f);
    // Nitro opens the throttle fully.
    if (NOSInput > 2) gasInput = 1;

    for (vehicle::VehicleController* car : carControllers) {
        if (!car || !car->can_control) continue;
        car->throttle_input = gasInput;
        car->brake_input = brakeInput;
        // The sources are summed without a clamp: both arrows at 0.8 cancel to 0, while an arrow
        // and the wheel add up.
        car->steer_input = rightInput - leftInput + steeringWheelInput + gyroInput;
        car->handbrake_input = handbrakeInput;
        car->boost_input = NOSInput;
    }

    // Letting the throttle return to 0 rearms the smoke burst in GetInput. Held nitro sets
    // gasInput to 1, so it delays the rearming.
    if (gasInput == 0) OneTime_Play = true;
}

// Switches the panel between two states: hidden once keys or a pad drive, back at the first touch
// or pointer event. hidden_for_keys_ carries what was hidden from one switch to the other.
void MobileButtons::follow_devices() {
    const auto& sources = world().service<vehicle::DriveSources>();
    auto driving = [&](const char* name) {
        const vehicle::DriveInput* d = sources.find(name);
        return d && d->active();
    };
    const engine::Input& in = world().input();
    const bool touched = !in.touches().empty() || !in.pointer_events().empty();
    // If the control mode changed meanwhile, the old mode's widgets come back here, and the layout
    // step in the same update() corrects them.
    if (keys_driving_ && touched) {
        keys_driving_ = false;
        for (engine::Object* o : hidden_for_keys_)
            if (o) o->set_active(true);
        hidden_for_keys_.clear();
        return;
    }
    // A touch in the same frame outranks the keys, and a stored TOUCH_PANEL_KEEP of 1 keeps the
    // panel up whatever drives.
    if (keys_driving_ || touched || prefs().get_int(keys::TOUCH_PANEL_KEEP) == 1 ||
        !(driving(vehicle::DesktopDriveKeys::kSource) || driving(vehicle::GamepadDrive::kSource)))
        return;
    keys_driving_ = true;
    const std::initializer_list<engine::Component*> widgets = {gasButton,     brakeButton,     leftButton, rightButton,
                                                               steeringWheel, handbrakeButton, NOSButton};
    // Only widgets that are showing are noted, so those the current mode had already hidden are
    // not brought back with the rest.
    for (engine::Component* c : widgets)
        if (shown(c)) {
            hidden_for_keys_.emplace_back(&c->object());
            show(c, false);
        }
    if (engine::Object* gear = gearButton; gear && gear->active_self()) {
        hidden_for_keys_.emplace_back(gear);
        gear->set_active(false);
    }
}

// The list is a snapshot: a car spawned later gets no input from the panel until this runs again.
void MobileButtons::GetVehicles() {
    carControllers.clear();
    for (vehicle::VehicleController* car : world().find_all_components<vehicle::VehicleController>())
        carControllers.emplace_back(car);
}

float MobileButtons::GetInput(vehicle::TouchButton* button) {
    if (!button) return 0;
    // One burst of smoke, in the colour of the ground, at each new throttle press with the engine on.
    if (gasButton && gasButton->pressed() && prefs().get_int(keys::EnginSTART_STOP) == 1 && OneTime_Play) {
        Vehicle_Hooks::Skid_Smoke_Color = true;
        OneTime_Play = false;
        if (Wheel_Smoke_Manage::instance)
            if (engine::Object* smoke = Wheel_Smoke_Manage::instance->WheelSmoke_Obj) {
                // Off and then on, since switching on an object that is already active would not
                // start it anew.
                smoke->set_active(false);
                smoke->set_active(true);
            }
    }
    return button->input();
}

void MobileButtons::ChangeController(int index) {
    if (index < 0 || index > 2) return;
    auto& settings = world().service<vehicle::VehicleSettings>();
    // Index 0 leaves both flags off, which means arrows; 1 is tilt and 2 the wheel. Only the
    // flags, the stored mode and the picture change here; the widgets follow in the next update().
    settings.use_tilt = index == 1;
    settings.use_steering_wheel = index == 2;
    // Stored counting from 1, so index 2 is kept as 3; start() takes the 1 off again.
    prefs().set_int(keys::CONTROL_NO, index + 1);
    const auto icon = static_cast<std::size_t>(index);
    if (Control_BT && icon < Control_IMG.size()) Control_BT->set_picture(Control_IMG[icon]);
}

void MobileButtons::Controll_Click() {
    const int mode = prefs().get_int(keys::CONTROL_NO);
    // Stored modes count one above the index, so passing the stored number as an index steps
    // forward: 1 becomes 2, 2 becomes 3, and 3 or anything else goes back to 1.
    ChangeController(mode == 1 ? 1 : mode == 2 ? 2 : 0);
}

void MobileButtons::ChangeCamera() {
    // The first camera made, when there are several.
    vehicle::VehicleCamera* first = nullptr;
    for (vehicle::VehicleCamera* c : world().live<vehicle::VehicleCamera>())
        if (!c->object().destroying() && (!first || c->object().serial() < first->object().serial())) first = c;
    if (first) first->change_camera();
}

void MobileButtons::Repair_Click() {
    for (vehicle::VehicleController* car : carControllers)
        if (car && car->can_control) car->repair_now = true;
}

void MobileButtons::RESET_CAR() {
    for (vehicle::VehicleController* car : carControllers)
        if (car && car->can_control)
            if (Car_Reset* reset = Car_Reset::of(*car)) reset->ResetCar_USER();
}

void MobileButtons::BT_Restart() {
    world().scenes().load(scenes::way(scenes::PlayArea_Final, scenes::Exit::Restart));
}

void MobileButtons::BT_Home() {
    world().scenes().load(scenes::way(scenes::PlayArea_Final, scenes::Exit::Touch_Home));
}

}  // namespace game
