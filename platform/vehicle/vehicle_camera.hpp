#pragma once
// The camera that follows the player car, in six views: 0 third person (a fixed distance behind
// the car along its travel, its direction and height damped), 1 hood, 2 wheel (low beside the front wheel, looking up
// the road), 3 top, 4 front (out ahead of the nose, looking up the road) and 5 a fixed roadside camera. The follow view keeps a clear line to the car: fixed scenery
// between them pulls it in, and it eases back out once the line is clear. Views 1 to 4 sit at markers on the car, view
// 5 at a roadside marker in the scene; a view whose marker is missing is passed over, together with the view after it.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/vehicle/camera_marker.hpp"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace vehicle {

class VehicleController;

class VehicleCamera : public engine::Component {
public:
    // Class-wide: the player car is reversing (the follow view then looks ahead of the car).
    static bool is_reversing;

    // The car followed; the camera holds still while it is missing.
    engine::Ref<VehicleController> player_car;
    // The view position, 0 to 5; its starting value is scene content.
    int camera_mode = 0;
    // The follow view stands this far behind the car (along its eased direction) at any speed.
    float follow_distance = 6.5f;
    float follow_height = 2.2f;
    // Per-second rates its direction swings round to the travel (quick enough that the view
    // looks down a bend with the car) and its height follows the car.
    float follow_turn_rate = 6.0f;
    float follow_height_rate = 2.5f;
    // Per-second rates the follow view pulls in in front of fixed scenery between it and the car,
    // and moves back out once the line is clear.
    float sight_in_rate = 14.0f;
    float sight_out_rate = 2.0f;

    VehicleCamera() { list_by_type<VehicleCamera>(); }

    void set_player_car(VehicleController* car) { player_car = car; }
    // The next view position (wrapping from 5 to 0).
    void change_camera();
    engine::Camera* camera() const { return camera_; }
    bool fixed_tracking() const { return fixed_tracking_; }

    int execution_order() const override { return 100; }
    void awake() override;
    void late_update() override;

private:
    engine::Object* marker(CameraMarker::Kind kind) const;
    // Flat direction the car travels in (its heading when nearly still).
    engine::Vec3 travel_direction(const VehicleController& car) const;
    void follow(const VehicleController& car, float dt);
    // Where the follow view may stand on the line from `from` (above the car) to `want`.
    engine::Vec3 clear_line(const VehicleController& car, engine::Vec3 from, engine::Vec3 want, float dt);
    void look_at(engine::Vec3 target);
    engine::Ref<engine::Camera> camera_;
    bool fixed_tracking_ = false;
    bool has_follow_ = false;
    engine::Vec3 follow_dir_{0, 0, 1};
    float follow_y_ = 0;
    float sight_share_ = 1;
};

}  // namespace vehicle
