#pragma once
// Fades its element's raw image (white) or text label (red) in and out once a second.

#include "platform/engine/core/component.hpp"

namespace game {

class Image_Open_Close : public engine::Component {
public:
    bool RAW_IMG = true;
    bool TXT = false;
    void update() override;
    // The fade's alpha at a game time: rises over one second, falls over the next.
    static float alpha_at(double seconds);
};

}  // namespace game
