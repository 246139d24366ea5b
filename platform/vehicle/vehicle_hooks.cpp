// The installed vehicle hooks.
#include "platform/vehicle/vehicle_hooks.hpp"

namespace vehicle {

namespace {
VehicleHooks& defaults() {
    static VehicleHooks none;
    return none;
}
VehicleHooks* installed = nullptr;
}  // namespace

VehicleHooks& hooks() {
    return installed ? *installed : defaults();
}
void set_hooks(VehicleHooks* h) {
    installed = h;
}

}  // namespace vehicle
