// Physics of the busiest course (level 10) per 120 Hz step: the course's colliders, its moving
// obstacles following the paths they took in the game, its loose bodies and a driven car, once
// through the engine and once in its bare Bullet twin (bare_bullet_world.hpp, which lists what the
// twin sets up like the engine and what stays different by design: the car's wheels, contact
// entries, moving fixed colliders, transforms). Run with `benchmarks --benchmark_filter=CourseStep`;
// the engine's step should cost at most 1.1 times the bare one.

#include <benchmark/benchmark.h>

#include "bare_bullet_world.hpp"

namespace {

bench::Course& course(bool with_car = true) {
    if (!with_car) {
        static bench::Course bare(false);
        return bare;
    }
    static bench::Course c;
    return c;
}

template <bool WithCar>
void BM_EngineCourseStep(benchmark::State& state) {
    bench::EngineCourse scene(course(WithCar));
    for (int i = 0; i < 240; ++i) scene.step();
    for (auto _ : state) scene.step();
    state.counters["movers"] = static_cast<double>(course(WithCar).movers.size());
    state.counters["bodies"] = static_cast<double>(course(WithCar).physics->body_count());
    state.counters["colliders"] = static_cast<double>(course(WithCar).physics->collider_count());
}

template <bool WithCar>
void BM_BareBulletCourseStep(benchmark::State& state) {
    bench::BareCourse scene(course(WithCar));
    for (int i = 0; i < 240; ++i) scene.step();
    for (auto _ : state) scene.step();
    state.counters["movers"] = static_cast<double>(scene.movers.size());
    state.counters["fixed"] = static_cast<double>(scene.fixed);
    state.counters["triggers"] = static_cast<double>(scene.triggers);
    state.counters["loose"] = static_cast<double>(scene.loose);
    state.counters["objects"] = static_cast<double>(scene.world.getNumCollisionObjects());
}

// The bare world first: it is built from the course as recorded, before the engine's steps move
// the car on.
BENCHMARK(BM_BareBulletCourseStep<true>)->Name("BM_BareBulletCourseStep")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineCourseStep<true>)->Name("BM_EngineCourseStep")->Unit(benchmark::kMicrosecond);
// The same course with no car: what the engine adds around Bullet, the car's own wheels (which
// differ from the twin's by design) left out.
BENCHMARK(BM_BareBulletCourseStep<false>)->Name("BM_BareBulletCourseStepNoCar")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineCourseStep<false>)->Name("BM_EngineCourseStepNoCar")->Unit(benchmark::kMicrosecond);

}  // namespace
