#pragma once
// Shows the partner character chosen in the garage, once, when it starts.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class Selected_Parter : public engine::Component {
public:
    // One per partner, partner p at p - 1.
    std::vector<engine::Ref<engine::Object>> All_Character;

    void start() override;
};

}  // namespace game
