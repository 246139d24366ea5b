// How the car drives, as one table for both handling presets: the test car (1300 kg, rear-wheel
// drive, the same figures as car 1) on the headless proving ground. Run with
// `benchmarks --benchmark_filter=VehicleMeasures`; the figures are physical outcomes of fixed-step
// drives, the same on every machine, and the time is what measuring them costs.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/vehicle/proving_ground.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_car.hpp"

namespace {

vehicle::VehicleController& test_car(engine::World& world, engine::Vec3 at, float heading) {
    testing_support::TestCarOptions o;
    o.position = at;
    o.heading = heading;
    return testing_support::build_test_car(world, o);
}

void VehicleMeasures(benchmark::State& state) {
    std::string table;
    for (auto _ : state) {
        vehicle::DrivingFigures sim = vehicle::measure_driving(test_car, vehicle::Behavior::Simulator);
        vehicle::DrivingFigures drift = vehicle::measure_driving(test_car, vehicle::Behavior::Drift);
        table = vehicle::driving_table({{"Simulator", sim}, {"Drift", drift}});
        state.counters["sim_0_100_s"] = sim.zero_to_100_s;
        state.counters["sim_brake_m"] = sim.brake_abs.distance_m;
        state.counters["drift_0_100_s"] = drift.zero_to_100_s;
        state.counters["drift_brake_m"] = drift.brake_abs.distance_m;
    }
    std::printf("\n%s\n", table.c_str());
}
BENCHMARK(VehicleMeasures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
