#pragma once
// A settings button that switches one on/off key of the preference store and shows the state on
// its caption ("VSYNC: ON"). The key may also change from outside (F11, F3); the caption follows.

#include <string>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class SettingToggle : public engine::Component {
public:
    engine::Ref<engine::Text> caption;
    std::string key;
    std::string name;
    // The key stores "off" as 1 (a key whose unset 0 means on, as VSYNC_OFF).
    bool stores_off = false;

    void start() override { show(); }
    void update() override;
    void pressed();
    bool on() const;

private:
    void show();
    int shown_ = -1;
};

}  // namespace game
