// The level scene's courses: preparing all ten on the loader thread (reading the files, laying out
// the roads, painting the surface pictures and making the meshes), the first time and again with
// the pictures and meshes already made; and building the objects of the ten on the main thread.
// Run on a low-end set-up: taskset -c 0,1 build/bench/benchmarks --benchmark_filter=Course
#include <benchmark/benchmark.h>

#include "content/courses/level_scene.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace {

void BM_CoursePrepareFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        engine::LoadProgress progress;
        benchmark::DoNotOptimize(content::prepare_courses(progress));
    }
}
// Only the first preparation paints and makes meshes; later ones find them made.
BENCHMARK(BM_CoursePrepareFirstTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoursePrepareAgain(benchmark::State& state) {
    for (auto _ : state) {
        engine::LoadProgress progress;
        benchmark::DoNotOptimize(content::prepare_courses(progress));
    }
}
BENCHMARK(BM_CoursePrepareAgain)->Unit(benchmark::kMillisecond);

void BM_CourseBuildTen(benchmark::State& state) {
    engine::LoadProgress progress;
    auto prepared = content::prepare_courses(progress);
    for (auto _ : state) {
        state.PauseTiming();
        engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
        auto world = std::make_unique<engine::World>(prefs, std::make_unique<engine::FixedClock>(1.0f / 60), 1);
        prefs.set_int(game::keys::LVL_NO, 10);
        state.ResumeTiming();
        content::build_courses(*world, prepared.get());
        world->step_frame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CourseBuildTen)->Unit(benchmark::kMillisecond);

}  // namespace
