#pragma once
// A splash where anything breaks the water's surface: a burst of white spray at the spot, once
// per thing that falls in, which clears itself away.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class Water_Splash : public engine::Component {
public:
    static constexpr float kSeconds = 0.9f;  // how long the spray lives
    static constexpr int kDrops = 40;
    void on_trigger_enter(engine::Collider& other) override;
    void update() override;

private:
    struct Spray {
        engine::Ref<engine::Object> object;
        float age = 0;
    };
    std::vector<Spray> sprays_;
    // What has splashed already: a car's several colliders make one splash.
    std::vector<engine::Ref<engine::Object>> splashed_;
};

}  // namespace game
