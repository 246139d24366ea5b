// The renderer's work that does not need a graphics card, on the 300-box benchmark scene: gathering
// the frame's meshes and laying out and listing the interface; and generating the game's pictures.
// The whole frame in a window is measured by `drift_garage --scene Benchmark --bench-frames N`.
#include <benchmark/benchmark.h>

#include "content/pictures/icon_pictures.hpp"
#include "content/pictures/sky_pictures.hpp"
#include "content/scenes/register_scenes.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/frame_scene.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/ui_draw_list.hpp"

namespace {

struct BenchmarkScene {
    BenchmarkScene()
        : prefs(engine::PreferenceStore::in_memory()),
          world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60), 1) {
        content::register_scenes(world);
        world.scenes().switch_now("Benchmark");
        world.step_frame();
    }
    engine::PreferenceStore prefs;
    engine::World world;
};

void BM_CollectFrameScene(benchmark::State& state) {
    BenchmarkScene s;
    for (auto _ : state) {
        auto f = engine::collect_frame_scene(s.world, 16.0f / 9.0f);
        benchmark::DoNotOptimize(f.items.data());
    }
}
BENCHMARK(BM_CollectFrameScene)->Unit(benchmark::kMicrosecond);

void BM_InterfaceLayoutAndDrawList(benchmark::State& state) {
    BenchmarkScene s;
    for (auto _ : state) {
        auto layout = engine::lay_out_interface(s.world, {1280, 720});
        auto items = engine::build_ui_draw_list(layout, {1280, 720}, nullptr);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_InterfaceLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_PaintSky(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::make_day_sky());
}
BENCHMARK(BM_PaintSky)->Unit(benchmark::kMillisecond);

void BM_PaintIcon(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::make_icon(content::Icon::Settings));
}
BENCHMARK(BM_PaintIcon)->Unit(benchmark::kMillisecond);

}  // namespace
