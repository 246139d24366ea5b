#pragma once
// The level's touch control panel: every frame it reads the pedals, arrows, steering wheel,
// handbrake, nitro and the device's tilt and feeds them to every car the player controls, in one
// of three control modes ("CONTROL_NO": 1 arrows, 2 tilt, 3 steering wheel) with the brake button
// moved to suit; it also carries the mode, camera, repair, reset, restart and home buttons and
// fires a burst of wheel smoke at each new throttle press with the engine on. Under another
// controller type at start it hides its widgets and switches itself off; when another type takes
// over later (the autopilot), it stops feeding the cars. The keyboard and a pad drive the cars on
// their own (drive sources beside the panel); while either does, the panel's driving widgets leave
// the screen until the next touch, unless "TOUCH_PANEL_KEEP" is 1.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/texture.hpp"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
namespace vehicle {
class SteeringWheelWidget;
class TouchButton;
class VehicleController;
}  // namespace vehicle

namespace game {

class MobileButtons : public engine::Component {
public:
    std::vector<engine::Ref<vehicle::VehicleController>> carControllers;
    engine::Ref<vehicle::VehicleController> carScript;
    engine::Ref<vehicle::TouchButton> gasButton, brakeButton, leftButton, rightButton;
    engine::Ref<vehicle::SteeringWheelWidget> steeringWheel;
    engine::Ref<vehicle::TouchButton> handbrakeButton, NOSButton;
    engine::Ref<engine::Object> gearButton;
    float gasInput = 0, brakeInput = 0, leftInput = 0, rightInput = 0, steeringWheelInput = 0;
    float handbrakeInput = 0, NOSInput = 1, gyroInput = 0;
    engine::Ref<engine::Text> Control_TXT;
    engine::Ref<engine::Image> Control_BT;
    // Icons of modes 1, 2 and 3.
    std::vector<engine::TexturePtr> Control_IMG;
    engine::Vec3 orgBrakeButtonPos{};
    bool OneTime_Play = true;

    // Before the cars read their inputs.
    int execution_order() const override { return -30; }
    void start() override;
    void update() override;

    void GetVehicles();
    float GetInput(vehicle::TouchButton* button);
    void ChangeController(int index);
    void Controll_Click();
    void ChangeCamera();
    void Repair_Click();
    void RESET_CAR();
    void BT_Restart();
    void BT_Home();

private:
    // Where a widget sits: its rectangle's anchors and pivot, and its offset from them (x, y) with
    // its object's local z; an object without a rectangle uses its local position alone.
    struct Placement {
        engine::Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        engine::Vec3 position{};
    };
    static Placement placement_of(const engine::Object& o);
    static void place(engine::Object& o, const Placement& p);
    // Puts the brake button back where it started.
    void brake_back();
    // Hides the driving widgets while the keys or a pad drive, and brings back the ones it hid on a
    // touch.
    void follow_devices();

    std::vector<engine::Ref<engine::Object>> hidden_for_keys_;
    bool keys_driving_ = false;

    Placement org_brake_;
};

}  // namespace game
