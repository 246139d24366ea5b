#pragma once
// Short messages across the middle of the level's screen, each up for a few seconds of real time:
// "CHECKPOINT n/N" when the car passes a checkpoint, "LAST RESET" when the last checkpoint reset
// has been used, and the reason a level is lost ("FELL IN THE WATER", "OUT OF TIME", ...) when it
// is. It watches the level state each frame; `Show` puts up any other message.

#include <string>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class PlayArea;

class Level_Messages : public engine::Component {
public:
    engine::Ref<PlayArea> playArea;
    // The plate shown while a message is up, and its text.
    engine::Ref<engine::Object> Message_Obj;
    engine::Ref<engine::Text> Message_TXT;
    // How long a message stays up, seconds of real time (it reads the same while the game is slowed).
    float Show_Seconds = 2.5f;

    void Show(const std::string& text);
    // The message up now, or empty.
    std::string showing() const;

    // After the clock, which raises the time-out.
    int execution_order() const override { return 60; }
    void start() override;
    void update() override;

private:
    void watch();
    float left_ = 0;
    int passed_ = 0;
    int resets_left_ = -1;
    bool failed_ = false;
    bool started_ = false;
};

}  // namespace game
