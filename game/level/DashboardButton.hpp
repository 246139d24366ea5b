#pragma once
// The dashboard button with the game's additions: the engine button publishes the engine state
// and swaps its icon, and the gear button toggles forward and reverse with its indicators and
// scrollbar (`BT_GEAR`, `Default_Gear_On_Reset`).

#include <array>
#include <vector>

#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/vehicle/dashboard_button.hpp"

namespace engine {
class Object;
class Scrollbar;
}  // namespace engine

namespace game {

class DashboardButton : public vehicle::DashboardButton {
public:
    using vehicle::DashboardButton::DashboardButton;

    // 0: forward indicator, 1: reverse indicator.
    std::array<engine::Ref<engine::Object>, 2> GRAR_BTN{};
    engine::TexturePtr Engine_On, Engine_Off;
    engine::Ref<engine::Scrollbar> gearSlider;
    std::vector<engine::Ref<vehicle::VehicleController>> carControllers;
    int gearDirection = 0;

    void BT_GEAR();
    void Default_Gear_On_Reset();

    void clicked() override;
    void gear_slider_changed(float value) override;
    void on_enable() override;
    void start() override;

private:
    void GetVehicles();
    void apply_gear();
    void show_icon(const engine::TexturePtr& icon);
};

}  // namespace game
