// The autopilot's table: every level in both handling presets from each of the three start points,
// with the outcome, the time taken and its share of the level's time value. Run with
// `benchmarks --benchmark_filter=AutopilotCourses`; the figures are outcomes of fixed-step drives,
// the same on every machine, and the time is what driving them costs.
// `--benchmark_filter=AutopilotBusiestCourse` drives the busiest course alone and says how many
// times faster than real time the headless world ran it; as a headless run of the game does, it
// leaves the pictures unpainted, since nothing draws them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "content/autopilot/autopilot_run.hpp"
#include "platform/engine/render/texture.hpp"

namespace {

void AutopilotCourses(benchmark::State& state) {
    std::vector<content::AutopilotRun> runs;
    for (auto _ : state) {
        runs.clear();
        for (int level = 1; level <= 10; ++level) {
            for (vehicle::Behavior b : {vehicle::Behavior::Simulator, vehicle::Behavior::Drift})
                for (const std::string& start : content::start_points())
                    runs.push_back(content::drive_level(level, b, start, 1.0f / 60.0f, 1.0f));
        }
    }
    int passed = 0;
    float worst = 0;
    for (const auto& r : runs) {
        const bool ok = r.completed && !r.game_over && !r.moved_by_reset && r.share() <= 0.6f;
        passed += ok;
        if (r.completed) worst = std::max(worst, r.share());
    }
    state.counters["passed"] = passed;
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["worst_share"] = worst;
    std::printf("\n%s\n", content::autopilot_table(runs).c_str());
}
BENCHMARK(AutopilotCourses)->Iterations(1)->Unit(benchmark::kSecond);

// The players' table: every level in both presets from each start point, driven by the keyboard
// driver (arrow keys only, 150 ms reaction time) and by the pad driver (stick and triggers), against
// the 80 % of the level's time each must beat with at most one reset; then the sloppy keyboard
// driver (a 10 % steering error) on level 1, which must finish without a reset inside the time.
// `benchmarks --benchmark_filter=AutopilotKeys`.
void AutopilotKeys(benchmark::State& state) {
    std::vector<content::AutopilotRun> runs;
    for (auto _ : state) {
        runs.clear();
        for (content::Hands hands : {content::Hands::Keys, content::Hands::Pad})
            for (int level = 1; level <= 10; ++level)
                for (vehicle::Behavior b : {vehicle::Behavior::Simulator, vehicle::Behavior::Drift})
                    for (const std::string& start : content::start_points())
                        runs.push_back(content::drive_level(level, b, start, 1.0f / 60.0f, 1.0f, hands));
        for (vehicle::Behavior b : {vehicle::Behavior::Simulator, vehicle::Behavior::Drift})
            runs.push_back(
                content::drive_level(1, b, "CAR_RESET_POS", 1.0f / 60.0f, 1.0f, content::Hands::Keys, 0.1f));
    }
    int passed = 0;
    for (const auto& r : runs)
        passed += r.completed && !r.game_over &&
                  (r.steer_error > 0 ? r.resets == 0 && r.share() <= 1 : r.resets <= 1 && r.share() <= 0.8f);
    state.counters["passed"] = passed;
    state.counters["runs"] = static_cast<double>(runs.size());
    std::printf("\n%s\n", content::autopilot_table(runs).c_str());
}
BENCHMARK(AutopilotKeys)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

namespace {

// Level 10, every obstacle moving, the autopilot at the wheel, 60 fps frames with two 120 Hz
// physics steps each: game seconds driven per wall second (the course build included), and the
// wall time of a frame (frame_us), which the headless goal weighs against two steps of the bare
// twin (`--benchmark_filter='AutopilotBusiestCourse|BM_BareBulletCourseStep$'`, the same run).
void AutopilotBusiestCourse(benchmark::State& state) {
    engine::Texture::set_painted_on_demand(true);
    content::AutopilotRun run;
    double wall = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        run = content::drive_level(10, vehicle::Behavior::Simulator, "CAR_RESET_POS", 1.0f / 60.0f, 1.0f);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["completed"] = run.completed;
    state.counters["game_s"] = run.seconds;
    state.counters["wall_s"] = wall / runs;
    state.counters["x_real_time"] = static_cast<double>(run.seconds) * runs / wall;
    state.counters["frame_us"] = wall / runs / (static_cast<double>(run.seconds) * 60) * 1e6;
}
BENCHMARK(AutopilotBusiestCourse)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
