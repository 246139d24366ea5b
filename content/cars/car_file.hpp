#pragma once
// A car as its file describes it: the physics it drives with (mass, centre of mass, colliders,
// wheel mounts, suspension, engine, gearbox), the shape its model is generated from, its six
// paints and the markers (cameras, driver, spoiler). Car files are TOML, read with toml++ like the
// course files; a fault names the file, the line and the field.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.hpp"

namespace content {

class CarFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CarFile {
    std::string id;  // the file name without ".toml"
    std::string name;
    int number = 1;

    struct Box {
        engine::Vec3 center, size;
    };
    struct Physics {
        float mass = 0;
        engine::Vec3 center_of_mass;
        float max_speed = 0, brake_torque = 0, drag = 0, downforce = 0;
        std::vector<Box> colliders;
    } physics;

    struct Wheels {
        float radius = 0, width = 0, mass = 0;
        float half_track = 0, front_axle = 0, rear_axle = 0, mount_height = 0;
    } wheels;

    struct Suspension {
        float travel = 0, spring = 0, bump_damper = 0, rebound_damper = 0;
    } suspension;

    struct Engine {
        float idle_rpm = 0, peak_torque_rpm = 0, max_rpm = 0, max_torque = 0, launch_rpm = 0;
    } engine;

    struct Gearbox {
        std::vector<float> forward_ratios;
        float reverse_ratio = 0, final_drive = 0, efficiency = 0;
        float shift_up_rpm = 0, shift_down_rpm = 0, shift_delay = 0;
    } gearbox;

    struct Station {
        float z = 0, half_width = 0, top = 0;
    };
    struct Roof {
        float z = 0, height = 0;
    };
    struct Shape {
        float sill = 0, arch_clearance = 0;
        std::vector<Station> hull;  // rear to front
        std::vector<Roof> cabin;    // front to rear
        float cabin_half_width = 0, roof_half_width = 0;
        engine::Vec3 spoiler;
        float spoiler_span = 0, spoiler_lift = 0;
        std::array<engine::Color, 6> paints{};
        engine::Color rim_metal{};
    } shape;

    struct Markers {
        engine::Vec3 hood_camera, wheel_camera, top_camera, front_camera, driver;
    } markers;

    // The ground-plane half length of the hull, rear and front ends.
    float rear_end() const { return shape.hull.front().z; }
    float front_end() const { return shape.hull.back().z; }
};

// The garage shop's prices, the same for both cars.
struct ShopPrices {
    std::array<int, 6> paint{}, rims{}, stickers{};
    float engine_step = 0, speed_step = 0, brake_step = 0;
    int second_car = 0;
    std::array<int, 2> nitro{};  // car 1, car 2
    int awd = 0, rwd = 0, tcs = 0, esp = 0;
};

CarFile read_car(std::string_view id, std::string_view text);
ShopPrices read_shop(std::string_view text);
// "car_1" or "car_2" from the shipped folder, read once and kept.
const CarFile& shipped_car(int number);
const ShopPrices& shipped_shop();
// Read the file again and use it from now on (while the game watches its files, content/library/data_watch.hpp);
// a file that cannot be used throws a CarFileError and the last good copy stays.
void reload_shipped_car(int number);
void reload_shipped_shop();
// The game data folder's cars/ (see content/library/game_data.hpp).
std::filesystem::path car_folder();

}  // namespace content
