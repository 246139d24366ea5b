#pragma once
// Measures the time the physics world takes inside a frame without touching it: one probe runs
// last in each fixed step (the physics world steps right after it), another runs first in the
// next fixed step and first in the frame step, closing the interval.
//
// They live beside the physics world because they rely on where the world steps it (after every
// component's fixed step) and know nothing of any game: the window's frame report puts them up.

#include <chrono>

#include "platform/engine/core/component.hpp"

namespace engine {

class World;

struct PhysicsClock {
    using Clock = std::chrono::steady_clock;
    Clock::time_point opened{};
    bool open = false;
    double frame_ms = 0;  // physics time in the current frame
    void start() {
        opened = Clock::now();
        open = true;
    }
    void stop() {
        if (!open) return;
        frame_ms += std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
        open = false;
    }
    // The physics time of the frame that just ran; starts the next frame at 0.
    double take() {
        double t = frame_ms;
        frame_ms = 0;
        return t;
    }
};

class PhysicsStartProbe final : public Component {
public:
    explicit PhysicsStartProbe(PhysicsClock& c) : clock_(c) {}
    int execution_order() const override { return 1 << 30; }
    void fixed_update() override { clock_.start(); }

private:
    PhysicsClock& clock_;
};

class PhysicsEndProbe final : public Component {
public:
    explicit PhysicsEndProbe(PhysicsClock& c) : clock_(c) {}
    int execution_order() const override { return -(1 << 30); }
    void fixed_update() override { clock_.stop(); }
    void update() override { clock_.stop(); }

private:
    PhysicsClock& clock_;
};

// Puts both probes on an object that outlives scene changes.
void add_physics_probes(World& world, PhysicsClock& clock);

}  // namespace engine
