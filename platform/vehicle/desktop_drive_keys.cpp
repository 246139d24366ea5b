// Keys to driving buttons.
#include "platform/vehicle/desktop_drive_keys.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/vehicle/touch_button.hpp"

namespace vehicle {

void DesktopDriveKeys::update() {
    const engine::Input& in = world().input();
    using engine::Key;
    // A button that is not set is skipped, so a layout may leave some of them out.
    auto hold = [](TouchButton* b, bool on) {
        if (b) b->set_key_held(on);
    };
    // The state is passed on every update, false included, which is how letting go of a key
    // releases the button. Either key alone is enough.
    hold(buttons.gas, in.key(Key::Up) || in.key(Key::W));
    hold(buttons.brake, in.key(Key::Down) || in.key(Key::S));
    hold(buttons.left, in.key(Key::Left) || in.key(Key::A));
    hold(buttons.right, in.key(Key::Right) || in.key(Key::D));
    hold(buttons.handbrake, in.key(Key::Space));
    hold(buttons.nitro, in.key(Key::Shift));
    // A null camera_button stops the test before the key is read.
    if (engine::Button* b = camera_button; b && in.key_down(Key::C)) b->click();
}

}  // namespace vehicle
