// How the cars drive, as tables for both handling presets: the platform's test car (1300 kg,
// rear-wheel drive, the figure the handling tests hold), then the game's two cars as their files
// describe them, on the headless proving ground. Run with
// `benchmarks --benchmark_filter=VehicleMeasures`; the figures are physical outcomes of fixed-step
// drives, the same on every machine, and the time is what measuring them costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "content/cars/car_factory.hpp"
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

// The game's car `number`, undressed and silent.
vehicle::CarBuilder game_car(int number) {
    return [number](engine::World& world, engine::Vec3 at, float heading) -> vehicle::VehicleController& {
        content::CarOptions o;
        o.car = number;
        o.position = at;
        o.heading = heading;
        return content::build_car(world, o);
    };
}

std::string both_presets(const vehicle::CarBuilder& build, const std::string& car) {
    vehicle::DrivingFigures sim = vehicle::measure_driving(build, vehicle::Behavior::Simulator);
    vehicle::DrivingFigures drift = vehicle::measure_driving(build, vehicle::Behavior::Drift);
    return car + "\n" + vehicle::driving_table({{"Simulator", sim}, {"Drift", drift}});
}

void VehicleMeasures(benchmark::State& state) {
    std::string table;
    for (auto _ : state) {
        table = both_presets(test_car, "Test car");
        for (int number : {1, 2}) table += "\n" + both_presets(game_car(number), "Car " + std::to_string(number));
    }
    std::printf("\n%s\n", table.c_str());
}
BENCHMARK(VehicleMeasures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
