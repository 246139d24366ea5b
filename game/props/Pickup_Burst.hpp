#pragma once
// The flash of a diamond picked up: a short burst of small gold and blue sparks where it was,
// which takes itself away once they have faded.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class Pickup_Burst : public engine::Component {
public:
    // How long the sparks live at most, seconds of game time; the object goes after that.
    static constexpr float kLifetime = 0.55f;
    // The largest spark, metres across: small beside a car, so the burst never hides it.
    static constexpr float kSparkSize = 0.14f;
    static constexpr int kSparks = 28;

    // A burst at `at`, playing from now.
    static engine::Object& spawn(engine::World& world, engine::Vec3 at);

    void update() override;

private:
    float age_ = 0;
};

}  // namespace game
