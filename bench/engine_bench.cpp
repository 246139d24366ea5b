// Cost of one engine frame with many idle components and waiting routines, and of tearing a
// scene down: it must grow linearly with the number of objects.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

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

// A scene shaped like a course: props of a root, a body and two parts each, with a renderer
// and an idle behaviour, then the scene is cleared in one batch.
void build_props(engine::World& world, std::int64_t objects) {
    engine::Object& course = world.create_object("Course");
    for (std::int64_t i = 0; i * 4 < objects; ++i) {
        engine::Object& prop = world.create_object("Prop", &course);
        engine::Object& body = world.create_object("Body", &prop);
        body.add_component<engine::MeshRenderer>();
        body.add_component<Idle>();
        world.create_object("Part", &body).add_component<Idle>();
        world.create_object("Part", &body).add_component<engine::MeshRenderer>();
    }
    world.wake_pending();
}

void BM_SceneTeardown(benchmark::State& state) {
    auto prefs = engine::PreferenceStore::in_memory();
    engine::World world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 1);
    for (auto _ : state) {
        state.PauseTiming();
        build_props(world, state.range(0));
        world.step_frame();
        state.ResumeTiming();
        world.clear_scene();
    }
    state.SetComplexityN(state.range(0));
    state.counters["us_per_object"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTeardown)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond)->Complexity();

// Objects destroyed one by one during play and removed at the end of the frame.
void BM_DestroyEachObjectThenFrame(benchmark::State& state) {
    auto prefs = engine::PreferenceStore::in_memory();
    engine::World world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60.0f), 1);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::Object*> crates;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            crates.push_back(&world.create_object("Crate"));
            crates.back()->add_component<Idle>();
        }
        world.step_frame();
        state.ResumeTiming();
        for (engine::Object* c : crates) world.destroy(*c);
        world.step_frame();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyEachObjectThenFrame)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
