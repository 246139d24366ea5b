// The renderer's work that does not need a graphics card, on the 300-box benchmark scene: gathering
// the frame's meshes and laying out and listing the interface; and generating the game's pictures.
// The whole frame in a window is measured by `drift_garage --scene Benchmark --bench-frames N`.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "content/pictures/icon_pictures.hpp"
#include "content/pictures/sky_pictures.hpp"
#include "content/scenes/register_scenes.hpp"
#include "game/saved_state/scene_names.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/frame_scene.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/scene/scene_manager.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/ui_draw_list.hpp"

namespace {

struct BenchmarkScene {
    // `inactive` extra objects wait under a hidden root, as the courses not being driven do.
    explicit BenchmarkScene(std::int64_t inactive = 0)
        : prefs(engine::PreferenceStore::in_memory()),
          world(prefs, std::make_unique<engine::FixedClock>(1.0f / 60), 1) {
        content::register_scenes(world);
        world.scenes().switch_now(game::scenes::Benchmark);
        engine::Object& hidden = world.create_object("Hidden courses");
        hidden.set_active(false);
        for (std::int64_t i = 0; i < inactive; ++i) {
            engine::Object& o = world.create_object("Prop", &hidden);
            if (i % 2 == 0) o.add_component<engine::MeshRenderer>();
            if (i % 4 == 0) o.add_component<engine::Button>();
        }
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

// The main-thread part of a whole frame (the world's steps, gathering meshes, laying out the
// interface), without and with 20,000 inactive objects: they should cost next to nothing.
void BM_BenchmarkFrameWithInactiveObjects(benchmark::State& state) {
    BenchmarkScene s(state.range(0));
    for (auto _ : state) {
        s.world.step_frame();
        auto f = engine::collect_frame_scene(s.world, 16.0f / 9.0f);
        auto layout = engine::lay_out_interface(s.world, {1280, 720});
        auto items = engine::build_ui_draw_list(layout, {1280, 720}, nullptr);
        benchmark::DoNotOptimize(f.items.data());
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["objects"] = static_cast<double>(s.world.object_count());
}
BENCHMARK(BM_BenchmarkFrameWithInactiveObjects)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_PaintSky(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::make_day_sky());
}
BENCHMARK(BM_PaintSky)->Unit(benchmark::kMillisecond);

void BM_PaintIcon(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::make_icon(content::Icon::Settings));
}
BENCHMARK(BM_PaintIcon)->Unit(benchmark::kMillisecond);

}  // namespace
