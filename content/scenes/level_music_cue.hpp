#pragma once
// Starts the level music when a level begins, while music is on, as the level's own
// controller will once the courses arrive.

#include "platform/engine/core/component.hpp"

namespace content {

class LevelMusicCue : public engine::Component {
public:
    void start() override;
};

}  // namespace content
