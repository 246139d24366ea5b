// Cost of one engine frame with many idle components and waiting routines.

#include <benchmark/benchmark.h>

#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

struct Idle : engine::Component {
    void update() override {}
};

struct Waiter : engine::Component {
    engine::Routine Wait() {
        for (;;) co_await engine::wait_seconds(1e9f);
    }
    void start() override { start_routine(Wait()); }
};

void BM_FrameWithIdleComponentsAndWaitingRoutines(benchmark::State& state) {
    auto prefs = engine::PreferenceStore::in_memory();
    engine::World world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 1);
    const auto components = state.range(0);
    const auto routines = state.range(1);
    for (std::int64_t i = 0; i < components; ++i) world.create_object("idle").add_component<Idle>();
    for (std::int64_t i = 0; i < routines; ++i) world.create_object("waiter").add_component<Waiter>();
    world.wake_pending();
    world.step_frame();
    for (auto _ : state) world.step_frame();
    state.counters["components"] = static_cast<double>(components + routines);
}

BENCHMARK(BM_FrameWithIdleComponentsAndWaitingRoutines)->Args({1000, 100})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
