#pragma once
// The level's desktop keys: each presses the level's own button, so a key does exactly what a
// tap does and nothing a disabled or hidden button would not. Escape pauses and resumes, R is the
// checkpoint reset, F the free reset, H the horn (held), C the camera, M the behaviour toggle;
// the driving keys (arrows or WASD, space, shift) drive the car as its keyboard source. While
// the pause panel, an end panel or the rate dialog is open, or an advert covers the game, the
// driving keys let go and do nothing; the back key belongs to an advert while one is up.
//
// A pad's buttons press the same buttons: Start (or B, the back key) pauses and resumes, Back is
// the checkpoint reset, the right shoulder the free reset, the left shoulder the horn (held), Y
// the camera; the pad's driving (gamepad_drive.hpp: stick, triggers, A the handbrake, X the nitro)
// is its own drive source, and stops with the keys'.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Button;
class Object;
}  // namespace engine
namespace vehicle {
class DesktopDriveKeys;
class GamepadDrive;
class TouchButton;
}  // namespace vehicle

namespace game {

class LevelKeys : public engine::Component {
public:
    engine::Ref<vehicle::DesktopDriveKeys> drive_keys;
    engine::Ref<vehicle::GamepadDrive> pad_drive;
    // The screens that take the keys away from driving; the pause panel is one of them.
    engine::Ref<engine::Object> pause_panel;
    engine::Ref<engine::Object> complete_panel, failed_panel, rate_dialog;
    // The question before a reset with none left: the driving keys wait for its answer.
    engine::Ref<engine::Object> reset_confirm;
    engine::Ref<engine::Button> pause, resume, reset, free_reset, horn, behaviour, camera;
    // Shift holds the nitro only while its button is on offer (the car has nitro).
    engine::Ref<vehicle::TouchButton> nitro;
    engine::Ref<engine::Button> nitro_button;

    // Before the driving keys press the pedals.
    int execution_order() const override { return -70; }
    void update() override;

    // The pause panel, an end panel or the rate dialog is on screen.
    bool driving_blocked() const;
    // The window lost the keyboard: pause as the pause button does (the pause panel, the music
    // quiet), unless a screen or an advert already holds the level.
    void pause_for_focus_loss();

private:
    void let_go();
    bool horn_held_ = false;
};

}  // namespace game
