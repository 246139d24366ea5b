// The proving ground's drives: a scripted driver on fixed frames, and what each drive reads off the car.
#include "platform/vehicle/proving_ground.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/vehicle/desktop_drive_keys.hpp"
#include "platform/vehicle/landing_shape.hpp"
#include "platform/vehicle/load_probe.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_settings.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

using engine::Vec3;

namespace {

// Puts a car through scripted drives and turns what it does into figures. Each measure makes a
// Drive, which owns its world and preferences, lays the ground, gets the car from the given
// builder and steps on a fixed clock. The measure then sets the inputs, steps one frame and reads
// the car, in that order, until a speed or a time limit ends the loop. No drive shares its world
// with another, so the measures can run alone or in another order. measure_driving gathers them
// all and driving_table lays the results side by side.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kG = 9.81f;
// Where the straight drives start, and where the ramp stands on their way.
constexpr Vec3 kStart{0, 0.3f, -1500};
// The 8 m is the length along the sloped face. At 10 degrees the lip stands 8 * sin 10 = 1.39 m up
// and 8 * cos 10 = 7.88 m on, at z = -1142.12.
constexpr float kRampZ = -1150, kRampLength = 8, kRampDegrees = 10;
// Past the ramp's lip a gap and the landing beyond it, as a jump on a course has them (see
// jump_landing). The ramp and the landing are wide, so a car that takes them yawed still lands on
// them; the landing's bends are laid in slabs this long.
constexpr float kJumpWidth = 24, kGapLength = 8, kLandingSlab = 0.75f;
constexpr float kSlopeDegrees = 10;
// Share of the slide angle a driver holding a slide counter-steers.
constexpr float kHoldCounter = 0.5f;
// The most throttle that driver uses: a slide held on part throttle is an easy one.
constexpr float kHoldThrottle = 0.7f;

// Ramp adds a ramp and a landing to the flat ground; Slope tilts the whole ground instead and
// starts the car at the origin rather than at kStart.
enum class Terrain { Flat, Ramp, Slope };

// Only the name is set here, because the wheels look up their grip and smoke by the material name
// of the collider they stand on.
engine::PhysicMaterialPtr surface(const char* name) {
    auto m = std::make_shared<engine::PhysicMaterial>();
    m->name = name;
    return m;
}

engine::PhysicMaterialPtr asphalt() {
    return surface("Asphalt");
}

// One drive: a fresh world, the ground, the car and a driver that sets its inputs each frame.
class Drive {
public:
    Drive(const CarBuilder& build, Behavior behavior, Terrain terrain = Terrain::Flat, float heading = 0,
          const char* ground_name = "Asphalt", float start_x = 0)
        : prefs_(engine::PreferenceStore::in_memory()),
          world_(std::make_unique<engine::World>(prefs_, std::make_unique<engine::FixedClock>(kFrame), 7)) {
        // Set before the car is built, so whatever reads the settings while it is being built
        // already sees this drive's behavior. The controller type is not Touch, so a gamepad's
        // drive source stays cleared.
        auto& settings = world_->service<VehicleSettings>();
        settings.behavior = behavior;
        settings.controller_type = ControllerType::External;
        // A negative turn about x lifts the +z end, so a car with heading 0 faces uphill.
        engine::Quat tilt = engine::Quat::axis_angle({1, 0, 0}, -kSlopeDegrees);
        engine::Object& ground = world_->create_object("Ground");
        if (terrain == Terrain::Slope) {
            ground.transform().set_rotation(tilt);
            // The ground box is 1 m thick. Its centre goes half of that down along the tilted
            // normal, so the top face passes through the origin.
            ground.transform().set_position(tilt.rotate({0, -0.5f, 0}));
        } else {
            ground.transform().set_position({0, -0.5f, 0});
        }
        // 4000 m long about z = 0, so a car starting at z = -1500 has 3500 m of ground ahead. The
        // width leaves 200 m on either side for turns and for starts off the centre line.
        ground.add_component<engine::BoxCollider>(Vec3{400, 1, 4000}).set_material(surface(ground_name));
        if (terrain == Terrain::Ramp) {
            // A 1 m thick slab whose top face rises from the ground at kRampZ.
            engine::Quat r = engine::Quat::axis_angle({1, 0, 0}, -kRampDegrees);
            // The middle of the ramp's top face: half its length turned up by the ramp's angle,
            // measured from the foot at kRampZ.
            Vec3 mid = r.rotate({0, 0, kRampLength * 0.5f}) + Vec3{0, 0, kRampZ};
            engine::Object& ramp = world_->create_object("Ramp");
            ramp.transform().set_rotation(r);
            // Half the slab's thickness down along its own normal, so the face and not the slab's
            // middle meets the ground at kRampZ.
            ramp.transform().set_position(mid - r.rotate({0, 0.5f, 0}));
            ramp.add_component<engine::BoxCollider>(Vec3{kJumpWidth, 1, kRampLength}).set_material(asphalt());
            // The far end of the top face is the lip the landing is placed from, at about y =
            // 1.39, z = -1142.12.
            add_landing(r.rotate({0, 0, kRampLength}) + Vec3{0, 0, kRampZ});
        }
        if (terrain == Terrain::Slope) {
            // The car starts 0.3 m off the ground along the slope's normal, not straight up.
            car_ = &build(*world_, tilt.rotate({0, 0.3f, 0}), heading);
            // The heading turn is applied first and the tilt after it, so the car turns within the
            // plane of the slope and all its wheels face the ground at every heading.
            car_->object().transform().set_rotation(tilt * engine::Quat::axis_angle({0, 1, 0}, heading));
        } else {
            car_ = &build(*world_, kStart + Vec3{start_x, 0, 0}, heading);
        }
        // Only a car the player controls takes the drive sources, so without this the keys of
        // use_keys() would not reach it.
        car_->can_control = true;
        // The probe follows the vertical speed from the start but keeps no peak until a measure
        // sets its recording flag.
        probe_ = &car_->object().add_component<LoadProbe>();
        // One step comes before the heading is stored, so later turns are counted from where the
        // car stands after that frame.
        frame();
        last_heading_ = heading_now();
    }

    VehicleController& car() { return *car_; }
    engine::World& world() { return *world_; }
    // From now on the driver works the keyboard instead of the car's inputs: the keys reach the
    // car as a player's do, through the world's input and the keyboard's drive source.
    void use_keys() {
        if (!keys_) keys_ = &world_->create_object("Keys").add_component<DesktopDriveKeys>();
        // The car takes the strongest of its own inputs and the sources. A throttle left over from
        // reach() would go on driving it after the key is let go, so the car's own inputs are
        // cleared.
        inputs(0, 0, 0);
    }
    void key(engine::Key k, bool held) { world_->input().set_key(k, held); }
    // The keys for a pedal and a steering direction (-1 left, 0 none, 1 right).
    void keys(bool gas, bool brake, int steer, bool nitro = false) {
        // Every key is written on every call, so a key held by the last call is let go when this
        // one does not ask for it.
        key(engine::Key::Up, gas);
        key(engine::Key::Down, brake);
        key(engine::Key::Left, steer < 0);
        key(engine::Key::Right, steer > 0);
        key(engine::Key::Shift, nitro);
    }
    // On the keys: the throttle key held below a speed and let go above it.
    bool gas_for(float kmh) const { return car_->speed() < kmh; }
    // Read peak_g from it after the drive; set recording first, or the peak stays at 0.
    LoadProbe& probe() { return *probe_; }
    float time() const { return static_cast<float>(world_->time().time()); }

    void frame() {
        world_->step_frame();
        float h = heading_now();
        // Headings jump from 180 to -180, so the difference is wrapped before it is added. From
        // 179 to -179 gives -358, which wraps to a turn of 2; a wrapped 358 counts as -2. This
        // holds while the car turns less than half a circle in a frame.
        float turn = engine::wrap_degrees(h - last_heading_);
        yaw_ += turn > 180 ? turn - 360 : turn;
        last_heading_ = h;
    }
    void run_for(float seconds) {
        // The loop stops within 0.0001 s of the end, so rounding in the summed time does not add a
        // frame: 0.5 s stays 30 frames.
        float end = time() + seconds;
        while (time() + 1e-4f < end) frame();
    }
    void inputs(float throttle, float brake, float steer, float handbrake = 0) {
        // The values stay on the car until the next call, so a loop that only calls frame() keeps
        // driving with the last ones. A call without a handbrake value releases it.
        car_->throttle_input = throttle;
        car_->brake_input = brake;
        car_->steer_input = steer;
        car_->handbrake_input = handbrake;
    }
    // Throttle that holds a speed.
    float hold(float kmh) const { return std::clamp(0.25f + 0.12f * (kmh - car_->speed()), 0.0f, 1.0f); }

    // Settles, then drives straight at full throttle until `kmh`, and holds it for `settle` s.
    // False when the car never got there.
    bool reach(float kmh, float settle = 1.0f) {
        // Half a second with no pedals lets the springs take the car's weight before it pulls
        // away.
        inputs(0, 0, 0);
        run_for(0.5f);
        // Ends the run-up for a car that cannot reach the speed, which would otherwise loop for
        // ever.
        float limit = time() + 40;
        while (car_->speed() < kmh && time() < limit) {
            inputs(1, 0, 0);
            frame();
        }
        // With `settle` at 0 this loop does not run and the car is left at full throttle, so the
        // caller has to set its own inputs before the next frame.
        for (float end = time() + settle; time() < end;) {
            // hold() gives a quarter throttle at the wanted speed, full throttle from 6.25 km/h
            // below it and none from about 2.1 km/h above it.
            inputs(hold(kmh), 0, 0);
            frame();
        }
        // A car up to 5 km/h short still counts, since hold() lets the speed settle a little off
        // the target.
        return car_->speed() > kmh - 5;
    }

    Vec3 position() const { return car_->object().transform().position(); }
    float heading_now() const {
        Vec3 f = car_->object().transform().forward();
        // With x first, 0 degrees points along +z and 90 along +x, so a turn to the right raises
        // the heading.
        return std::atan2(f.x, f.z) * engine::kRadToDeg;
    }
    // Heading turned since the car was built, right positive, unwrapped.
    float yaw() const { return yaw_; }
    // Angle from the heading to the direction of travel, degrees (positive: travel to the right).
    float slip() const {
        const engine::Rigidbody* rb = car_->body();
        Vec3 v = rb->velocity();
        // Turns the world velocity into the car's own axes, where x is sideways and z is along the
        // body.
        Vec3 local = car_->object().transform().rotation().inverse().rotate(v);
        // Near standstill the direction of travel is mostly noise, so below 1.5 m/s the slip reads
        // 0.
        if (std::sqrt(local.x * local.x + local.z * local.z) < 1.5f) return 0;
        // The forward part loses its sign, so a car rolling straight backwards reads 0 and the
        // angle stays within 90 degrees either way. 1 m/s sideways at 10 m/s forward gives 5.7
        // degrees.
        return std::atan2(local.x, std::fabs(local.z)) * engine::kRadToDeg;
    }
    // Only the turn about the car's own up axis, in rad/s; pitching and rolling are left out.
    float yaw_rate() const { return engine::dot(car_->body()->angular_velocity(), car_->object().transform().up()); }
    bool any_grounded() const {
        // Null wheels and wheels without a collider are passed over, so a car with none of either
        // left counts as airborne.
        for (VehicleWheel* w : car_->wheels)
            if (w && w->has_collider() && w->collider().is_grounded()) return true;
        return false;
    }

private:
    // One slab whose top face runs from `from` to `to` (both on the drive's centre line).
    void add_slab(const char* name, Vec3 from, Vec3 to) {
        const Vec3 along = to - from;
        // The pitch that lays the slab's z axis along the line: a falling line has a negative y,
        // which makes the angle positive and the far end drop.
        const engine::Quat r = engine::Quat::axis_angle({1, 0, 0}, -std::atan2(along.y, along.z) * engine::kRadToDeg);
        engine::Object& slab = world_->create_object(name);
        slab.transform().set_rotation(r);
        // The middle of the line, then half the thickness down along the slab's normal, so the top
        // faces of neighbouring slabs meet at their shared edge.
        slab.transform().set_position((from + to) * 0.5f - r.rotate({0, 0.5f, 0}));
        slab.add_component<engine::BoxCollider>(Vec3{kJumpWidth, 1, along.length()}).set_material(asphalt());
    }
    // The gap past the lip, and the landing from the gap's far edge down to the ground, in short
    // slabs along its bends.
    void add_landing(Vec3 lip) {
        LandingShape shape = jump_landing();
        // The deck takes the height of the lip as it was really placed, so the two stay level if
        // the ramp changes.
        shape.height = lip.y;
        const float start = lip.z + kGapLength;
        // The deck's face goes down to the ground, as the far side of a gap does.
        engine::Object& face = world_->create_object("Landing face");
        // The wall is 1 m thick with its near side at the gap's far edge, and reaches from the
        // ground up to the deck.
        face.transform().set_position({0, lip.y / 2, start + 0.5f});
        face.add_component<engine::BoxCollider>(Vec3{kJumpWidth, lip.y, 1}).set_material(asphalt());
        add_slab("Landing deck", {0, lip.y, start}, {0, lip.y, start + shape.deck});
        // The part after the deck. With the present shape the bends take 7.03 m and 9.84 m with
        // 1.45 m of straight between them, 18.3 m in all.
        const float run = shape.length() - shape.deck;
        // Rounded up, so no slab covers more than kLandingSlab along the ground: 18.3 / 0.75 gives
        // 25 slabs of 0.73 m. At least one is laid even for a very short run.
        const int slabs = std::max(1, static_cast<int>(std::ceil(run / kLandingSlab)));
        Vec3 from{0, lip.y, start + shape.deck};
        for (int i = 1; i <= slabs; ++i) {
            // height_at() counts from the deck's near edge, so the deck's length is added. The
            // last slab ends at the full length, where the surface is down at ground level.
            const float x = shape.deck + run * static_cast<float>(i) / static_cast<float>(slabs);
            const Vec3 to{0, shape.height_at(x), start + x};
            add_slab("Landing slope", from, to);
            // Each slab starts exactly where the last one ended, which leaves no step or gap for a
            // wheel to catch.
            from = to;
        }
    }

    // Declared before world_, so the store exists when the world is made from it and is destroyed
    // only after the world.
    engine::PreferenceStore prefs_;
    std::unique_ptr<engine::World> world_;
    // These three point to components the world's objects hold. The drive does not delete them,
    // and they are of no use once world_ is gone.
    VehicleController* car_ = nullptr;
    LoadProbe* probe_ = nullptr;
    DesktopDriveKeys* keys_ = nullptr;
    float yaw_ = 0, last_heading_ = 0;
};

}  // namespace

float measure_zero_to_100(const CarBuilder& build, Behavior behavior) {
    Drive d(build, behavior);
    d.run_for(0.5f);
    // The clock starts after the car has settled. A car that never gets to 100 km/h returns about
    // 30 s, the limit, rather than a sign of failure.
    float start = d.time();
    while (d.car().speed() < 100 && d.time() - start < 30) {
        d.inputs(1, 0, 0);
        d.frame();
    }
    return d.time() - start;
}

float measure_top_speed(const CarBuilder& build, Behavior behavior) {
    Drive d(build, behavior);
    d.inputs(1, 0, 0);
    d.run_for(50);
    float top = 0;
    // Two more seconds at full throttle, since the inputs set above still hold. The highest
    // reading is kept, so a small swing about the top speed does not lower the figure.
    for (int i = 0; i < 120; ++i) {
        d.frame();
        top = std::max(top, d.car().speed());
    }
    return top;
}

BrakeFigures measure_braking(const CarBuilder& build, Behavior behavior, bool abs, const char* ground) {
    Drive d(build, behavior, Terrain::Flat, 0, ground);
    d.car().abs = abs;
    d.reach(100, 0);
    // The run-up stops on the first frame at or over 100 km/h, so the real starting speed is kept
    // for the correction below.
    const float v0 = d.car().speed();
    const Vec3 from = d.position();
    int wheel_frames = 0, locked = 0;
    for (float end = d.time() + 20; d.car().speed() > 0.5f && d.time() < end;) {
        d.inputs(0, 1, 0);
        d.frame();
        const float v = d.car().speed() / 3.6f;
        // Below 3 m/s a wheel about to stop with the car would look locked, so those frames are
        // not judged.
        if (v < 3) continue;
        for (VehicleWheel* w : d.car().wheels) {
            if (!w || !w->has_collider() || !w->collider().is_grounded()) continue;
            ++wheel_frames;
            // Locked means the tread moves at under a tenth of the car's speed: at 20 m/s a wheel
            // of 0.3 m radius counts below 6.7 rad/s.
            if (std::fabs(w->collider().angular_velocity()) * w->collider().radius < 0.1f * v) ++locked;
        }
    }
    Vec3 moved = d.position() - from;
    // Only the way along the ground counts, not the body sinking or rising on its springs.
    moved.y = 0;
    BrakeFigures f;
    // Stopping distance grows with the square of the speed, so the measured one is brought to
    // exactly 100 km/h. Braking from 102 km/h is scaled by 0.96.
    f.distance_m = moved.length() * (100 / v0) * (100 / v0);
    // Without a single judged wheel the share is 0 instead of a division by zero.
    f.locked_share = wheel_frames ? static_cast<float>(locked) / static_cast<float>(wheel_frames) : 0;
    return f;
}

float measure_brake_turn(const CarBuilder& build, Behavior behavior, float brake) {
    Drive d(build, behavior);
    d.reach(80, 0.5f);
    const float yaw0 = d.yaw();
    // Ends when the car has nearly stopped, or after 5 s if it keeps moving. The result keeps its
    // sign: positive is a turn to the right, the way the wheel is held.
    for (float end = d.time() + 5; d.car().speed() > 2 && d.time() < end;) {
        d.inputs(0, brake, 1);
        d.frame();
    }
    return d.yaw() - yaw0;
}

CornerFigures measure_cornering(const CarBuilder& build, Behavior behavior) {
    CornerFigures f;
    for (float kmh : {60.0f, 90.0f})
        for (float steer : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
            // A fresh car for each of the ten pairs of speed and steer, so a spin in one does not
            // spoil the next.
            Drive d(build, behavior);
            d.reach(kmh, 0.5f);
            float g_sum = 0;
            int n = 0;
            bool spun = false;
            for (float start = d.time(); d.time() - start < 6;) {
                d.inputs(d.hold(kmh), 0, steer);
                d.frame();
                float slip = std::fabs(d.slip());
                f.worst_slip_deg = std::max(f.worst_slip_deg, slip);
                if (slip > 60) spun = true;
                // Only the last 1.5 s are averaged, when the car has settled into its circle.
                if (d.time() - start > 4.5f) {
                    // Sideways acceleration in a steady turn is yaw rate times speed. 0.5 rad/s at
                    // 90 km/h is 0.5 * 25 = 12.5 m/s2, or 1.27 g.
                    g_sum += std::fabs(d.yaw_rate()) * d.car().speed() / 3.6f / kG;
                    ++n;
                }
            }
            f.spun = f.spun || spun;
            // A spinning car also has a high yaw rate, so a run that spun adds nothing to the grip
            // figure, though its slip and the spin itself are kept.
            if (!spun && n) f.grip_g = std::max(f.grip_g, g_sum / static_cast<float>(n));
        }
    return f;
}

BendFigures measure_bends(const CarBuilder& build, Behavior behavior, bool throttle) {
    BendFigures f;
    for (float kmh : {40.0f, 70.0f, 100.0f})
        for (float steer : {0.2f, 0.3f, 0.4f}) {
            Drive d(build, behavior);
            d.reach(kmh, 0.5f);
            for (float start = d.time(); d.time() - start < 5;) {
                // Without throttle the car coasts through the bend and slows down; with it the
                // starting speed is held.
                d.inputs(throttle ? d.hold(kmh) : 0, 0, steer);
                d.frame();
                float slip = std::fabs(d.slip());
                f.worst_slip_deg = std::max(f.worst_slip_deg, slip);
                if (slip > 60) f.spun = true;
                // The flag is ignored at 1 km/h and below, where a car that is all but stopped
                // says nothing about drifting.
                if (d.car().drifting() && d.car().speed() > 1) f.drift_flag = true;
            }
        }
    return f;
}

SlideFigures measure_slide(const CarBuilder& build, Behavior behavior, SlideEntry entry) {
    SlideFigures f;
    // The slide is started twice in the same way, each time with a fresh car. In the first pass
    // the driver stays off the throttle and steers out of it, which times how long it lasts; in
    // the second he tries to keep it going.
    for (int pass = 0; pass < 2; ++pass) {
        const bool holding = pass == 1;
        Drive d(build, behavior);
        d.reach(60, 0.5f);
        // The handbrake needs 0.6 s to break the rear loose; on power alone the entry is given 1.2
        // s.
        const float entry_s = entry == SlideEntry::Handbrake ? 0.6f : 1.2f;
        for (float start = d.time(); d.time() - start < entry_s;) {
            if (entry == SlideEntry::Handbrake)
                d.inputs(0, 0, 0.7f, 1);
            else
                d.inputs(1, 0, 0.7f);
            d.frame();
        }
        float sliding = 0;
        int frames = 0, flagged = 0;
        // The driver counter-steers: the front wheels turn towards pointing along the travel,
        // whatever share of that the car's own steering already gives.
        float steer = d.car().steer_input;
        for (float start = d.time(); d.time() - start < 6;) {
            const float slip = d.slip();
            const float size = std::fabs(slip);
            // Over 70 degrees the slide has become a spin; under the lower limit it has ended. The
            // check comes before the first frame, so an entry that never broke loose scores 0 s.
            if (size > 70 || size < (holding ? 10.0f : 5.0f)) break;
            // Aims at a slide of 25 degrees: 0.3 throttle there, the full 0.7 at 15 degrees and
            // less, and none from 32.5 degrees on, so a growing slide gets less power.
            const float throttle = holding ? std::clamp(0.3f + 0.04f * (25 - size), 0.0f, kHoldThrottle) : 0.0f;
            // Holding, the driver leaves the front wheels some of the turn, so they keep the nose in.
            const float aim = holding ? kHoldCounter * slip : slip;
            // The wheel moves towards the aim by the gap over 200, at most 0.08 a frame. A gap of
            // 16 degrees already gives the full step, and going from centre to full lock takes 13
            // frames, about 0.2 s.
            steer = std::clamp(steer + std::clamp((aim - d.car().steer_angle()) / 200.0f, -0.08f, 0.08f), -1.0f, 1.0f);
            d.inputs(throttle, 0, steer);
            d.frame();
            sliding += kFrame;
            ++frames;
            if (d.car().drifting()) ++flagged;
        }
        if (holding) {
            f.held_s = sliding;
            f.drift_flag_share = frames ? static_cast<float>(flagged) / static_cast<float>(frames) : 0;
        } else {
            f.dies_s = sliding;
        }
    }
    return f;
}

float measure_coast(const CarBuilder& build, Behavior behavior) {
    Drive d(build, behavior);
    // Runs up a little past 100 km/h, so the car is already coasting when it drops through 100 and
    // the clock starts.
    d.reach(104, 0);
    while (d.car().speed() > 100) {
        d.inputs(0, 0, 0);
        d.frame();
    }
    // The loop below sets no inputs: the released pedals still hold from the calls above.
    float start = d.time();
    while (d.car().speed() > 50 && d.time() - start < 60) d.frame();
    return d.time() - start;
}

LandingShape jump_landing() {
    LandingShape s;
    // The height the ramp's lip reaches, 1.39 m. The bends keep the radii LandingShape gives them.
    s.height = kRampLength * std::sin(kRampDegrees * engine::kDegToRad);
    s.deck = 7;
    s.slope_deg = 8;
    return s;
}

JumpFigures measure_jump(const CarBuilder& build, Behavior behavior, float kmh, float yaw_deg) {
    JumpFigures f;
    // Yawed, the car starts off to the side so that its straight drive crosses the ramp's middle.
    const float lip_z = kRampZ + kRampLength * std::cos(kRampDegrees * engine::kDegToRad);
    // For 15 degrees the lip lies 357.9 m ahead, so the car starts 357.9 * tan 15 = 95.9 m to the
    // left, still well on the 400 m wide ground.
    Drive d(build, behavior, Terrain::Ramp, yaw_deg, "Asphalt",
            -(lip_z - kStart.z) * std::tan(yaw_deg * engine::kDegToRad));
    d.reach(kmh, 0);
    // Hold the speed up the ramp and off its edge, the wheel centred.
    while (d.position().z < kRampZ && d.time() < 120) {
        d.inputs(d.hold(kmh), 0, 0);
        d.frame();
    }
    // Taken at the foot of the ramp, so the yaw figure holds only what the ramp, the flight and
    // the landing turned the car by.
    const float yaw0 = d.yaw();
    float touchdown = -1, took_off = 0, take_off_y = 0, take_off_vy = 0;
    bool flying = false;
    int air_frames = 0;
    for (float start = d.time(); d.time() - start < 10;) {
        d.inputs(d.hold(kmh), 0, 0);
        d.frame();
        const bool grounded = d.any_grounded();
        // The flight starts off the ramp's far edge.
        if (!flying && !grounded && d.position().z > kRampZ + kRampLength * 0.5f) {
            flying = true;
            // Recording starts in the air, so the jolt at the foot of the ramp does not count
            // towards the peak load.
            d.probe().recording = true;
            took_off = d.time();
            // Height and climb are read at the body's centre of mass, which follows a free-flight
            // arc whichever way the car pitches.
            take_off_y = d.car().body()->world_center_of_mass().y;
            take_off_vy = d.car().body()->velocity().y;
        }
        // Until the car has left the ramp there is nothing to measure. If it never does, the loop
        // runs out after 10 s and the peak load stays 0.
        if (!flying) continue;
        if (touchdown < 0 && grounded) {
            touchdown = d.time();
            Vec3 fw = d.car().object().transform().forward();
            // The height part of the forward direction: positive is nose up. The clamp keeps
            // rounding from pushing asin out of its range.
            f.landing_pitch_deg = std::asin(std::clamp(fw.y, -1.0f, 1.0f)) * engine::kRadToDeg;
            f.air_s = touchdown - took_off;
            // The sink into the ground the car came down on, along its normal under the wheels.
            Vec3 normal{0, 1, 0};
            // With several wheels down, the last one in the list that reports a hit sets the
            // normal; with none it stays straight up.
            for (VehicleWheel* w : d.car().wheels) {
                WheelHit hit;
                if (w && w->has_collider() && w->collider().get_ground_hit(hit)) normal = hit.normal;
            }
            // The speed into the surface, not the plain fall. On the 8 degree slope a car doing 20
            // m/s forward and 3 m/s down sinks at only about 0.19 m/s.
            f.fall_ms = -engine::dot(d.car().body()->velocity(), normal);
            Vec3 right = d.car().object().transform().right();
            // Positive when the car's right side is the higher one.
            f.landing_roll_deg = std::asin(std::clamp(right.y, -1.0f, 1.0f)) * engine::kRadToDeg;
            // The same arc in free flight: from the take-off's height and climb down to the height
            // the body touched down at.
            const float drop = take_off_y - d.car().body()->world_center_of_mass().y;
            // The later root of the fall equation. Climbing at 3 m/s and landing 0.5 m lower takes
            // (3 + sqrt(9 + 9.81)) / 9.81 = 0.75 s. The max keeps the root real when the body
            // comes down higher than the arc could carry it.
            f.free_flight_s =
                (take_off_vy + std::sqrt(std::max(take_off_vy * take_off_vy + 2 * kG * drop, 0.0f))) / kG;
        }
        if (touchdown >= 0) {
            if (!grounded) {
                // A hop counts once the car has been up two frames running.
                if (++air_frames == 2) ++f.hops;
            } else {
                // Any contact starts the count again. As a hop is added only when the count
                // reaches exactly two, a long one still counts once.
                air_frames = 0;
            }
            // Three seconds after the first touch are enough to catch the hops and the peak load.
            if (d.time() - touchdown > 3) break;
        }
    }
    f.yaw_deg = std::fabs(d.yaw() - yaw0);
    f.peak_g = d.probe().peak_g;
    return f;
}

float measure_slope_creep(const CarBuilder& build, Behavior behavior, float heading) {
    Drive d(build, behavior, Terrain::Slope, heading);
    d.inputs(0, 0, 0);
    d.run_for(1);
    // After a second on its springs this is where the car stands; the creep is measured from here.
    const Vec3 rest = d.position();
    float worst = 0;
    for (float start = d.time(); d.time() - start < 10;) {
        d.frame();
        // Keeps the furthest the car has been from its resting place, so one that slides and comes
        // back still shows it.
        worst = std::max(worst, (d.position() - rest).length());
    }
    return worst;
}

float measure_launch_smoke(const CarBuilder& build, Behavior behavior, bool tcs) {
    Drive d(build, behavior);
    d.car().tcs = tcs;
    // Settled on its springs first.
    d.run_for(1.5f);
    // The limit of the first default ground, so the list must not be empty and that entry should
    // stay the one the test surface stands for.
    const float smoke_slip = VehicleSettings::default_grounds().front().smoke_slip;
    float smoke = 0;
    for (float start = d.time(); d.time() - start < 8 && d.car().speed() < 100;) {
        d.inputs(1, 0, 0);
        d.frame();
        bool smoking = false;
        for (VehicleWheel* w : d.car().wheels)
            if (w && w->can_power && w->combined_slip() > smoke_slip) smoking = true;
        // A frame counts once, however many driven wheels smoke in it.
        if (smoking) smoke += kFrame;
    }
    return smoke;
}

KeyFigures measure_key_lane_change(const CarBuilder& build, Behavior behavior) {
    KeyFigures f;
    Drive d(build, behavior);
    d.reach(100, 1.0f);
    d.use_keys();
    // Right, left, right, as a player does to change lanes, then hands off at a steady speed.
    struct Step {
        int steer;
        float seconds;
    };
    // Half a second right, one second left and half a second right bring the car about back to its
    // first heading; the last 4 s have no steering key down.
    for (const Step s : {Step{1, 0.5f}, Step{-1, 1.0f}, Step{1, 0.5f}, Step{0, 4.0f}}) {
        for (float end = d.time() + s.seconds; d.time() < end;) {
            // The throttle key can only be on or off, so the speed is held by tapping it around
            // 100 km/h.
            d.keys(d.gas_for(100), false, s.steer);
            d.frame();
            f.lane_change_slip_deg = std::max(f.lane_change_slip_deg, std::fabs(d.slip()));
            f.lane_change_lock_deg = std::max(f.lane_change_lock_deg, std::fabs(d.car().steer_angle()));
        }
    }
    f.lock_at_100_deg = d.car().digital_lock(100);
    // Read after the 4 s without steering, so these show whether the car has straightened or still
    // swings.
    f.lane_change_end_slip_deg = std::fabs(d.slip());
    f.lane_change_end_yaw_rate = std::fabs(d.yaw_rate());
    return f;
}

float measure_key_cornering(const CarBuilder& build, Behavior behavior) {
    float best = 0;
    for (float kmh : {60.0f, 90.0f}) {
        Drive d(build, behavior);
        d.reach(kmh, 0.5f);
        d.use_keys();
        float g_sum = 0;
        int n = 0;
        bool spun = false;
        for (float start = d.time(); d.time() - start < 8;) {
            d.keys(d.gas_for(kmh), false, 1);
            d.frame();
            if (std::fabs(d.slip()) > 60) spun = true;
            // The steering winds on over time, so the first 5 s are left out and the last 3 s
            // averaged.
            if (d.time() - start > 5) {
                g_sum += std::fabs(d.yaw_rate()) * d.car().speed() / 3.6f / kG;
                ++n;
            }
        }
        // As in measure_cornering, a run that spun is dropped. If both speeds spin the result is
        // 0.
        if (!spun && n) best = std::max(best, g_sum / static_cast<float>(n));
    }
    return best;
}

ImpactFigures measure_side_impact(const CarBuilder& build, Behavior behavior, float kmh, float yaw_deg) {
    // The worst of five places along the car's side the post meets.
    ImpactFigures worst;
    for (float offset : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        const ImpactFigures f = measure_side_impact_at(build, behavior, kmh, yaw_deg, offset);
        // Each figure is maximised on its own, so the three may come from different places along
        // the car's side.
        worst.rise_m = std::max(worst.rise_m, f.rise_m);
        worst.tilt_deg = std::max(worst.tilt_deg, f.tilt_deg);
        worst.airborne_s = std::max(worst.airborne_s, f.airborne_s);
    }
    return worst;
}

ImpactFigures measure_side_impact_at(const CarBuilder& build, Behavior behavior, float kmh, float yaw_deg,
                                     float offset) {
    ImpactFigures f;
    Drive d(build, behavior, Terrain::Flat, yaw_deg);
    // A thin post, 0.5 m square and 2 m tall, a little way ahead along the world's z, `offset`
    // to the side of the car's path.
    const Vec3 post_at = kStart + Vec3{offset, 0.7f, 4.5f};
    // The post stands on the ground: its centre is at 0.3 + 0.7 = 1 m and it is 2 m tall.
    engine::Object& post = d.world().create_object("Post");
    post.transform().set_position(post_at);
    post.add_component<engine::BoxCollider>(Vec3{0.5f, 2, 0.5f}).set_material(surface("Concrete"));
    d.inputs(0, 0, 0);
    d.run_for(1.0f);
    // The height at rest, taken after the car has settled so that its first drop on the springs
    // does not count as a rise.
    const float rest_y = d.car().body()->world_center_of_mass().y;
    // Sliding at the post: travelling along z while the body points `yaw_deg` away from it.
    d.car().body()->set_velocity({0, 0, kmh / 3.6f});
    for (float start = d.time(); d.time() - start < 3;) {
        d.frame();
        f.rise_m = std::max(f.rise_m, d.car().body()->world_center_of_mass().y - rest_y);
        const Vec3 up = d.car().object().transform().up();
        // The angle between the car's up and the world's: 0 upright, 90 on its side, 180 on its
        // roof.
        f.tilt_deg = std::max(f.tilt_deg, std::acos(std::clamp(up.y, -1.0f, 1.0f)) * engine::kRadToDeg);
        // Adds up all frames without a grounded wheel, in one stretch or in several.
        if (!d.any_grounded()) f.airborne_s += kFrame;
    }
    return f;
}

NitroFigures measure_nitro(const CarBuilder& build, Behavior behavior) {
    NitroFigures f;
    {
        Drive d(build, behavior);
        // Nitro boosts only a car that has it, so it is switched on here whatever the builder
        // chose.
        d.car().use_nitro = true;
        d.use_keys();
        d.run_for(0.5f);
        const float start = d.time();
        while (d.car().speed() < 100 && d.time() - start < 30) {
            d.keys(true, false, 0, true);
            d.frame();
        }
        f.zero_to_100_s = d.time() - start;
    }
    {
        // At top speed with the bottle refilled, then the nitro key.
        Drive d(build, behavior);
        d.car().use_nitro = true;
        d.use_keys();
        d.keys(true, false, 0);
        // Forty seconds on the throttle key alone bring the car to its own top speed before the
        // nitro is added.
        d.run_for(40);
        for (float end = d.time() + 6; d.time() < end;) {
            d.keys(true, false, 0, true);
            d.frame();
            // Keeps the highest speed over the 6 s, as the boost may fade before they end.
            f.top_speed_kmh = std::max(f.top_speed_kmh, d.car().speed());
        }
    }
    return f;
}

DrivingFigures measure_driving(const CarBuilder& build, Behavior behavior) {
    DrivingFigures f;
    f.zero_to_100_s = measure_zero_to_100(build, behavior);
    f.top_speed_kmh = measure_top_speed(build, behavior);
    f.brake_abs = measure_braking(build, behavior, true);
    f.brake_no_abs = measure_braking(build, behavior, false);
    f.brake_turn_yaw_full_deg = measure_brake_turn(build, behavior, 1);
    f.brake_turn_yaw_half_deg = measure_brake_turn(build, behavior, 0.5f);
    f.corner = measure_cornering(build, behavior);
    // The same nine bends are driven twice, coasting and on the throttle. The slips stay apart,
    // while a spin or a drift flag in either set marks the whole.
    BendFigures coast = measure_bends(build, behavior, false), power = measure_bends(build, behavior, true);
    f.bend_coast_slip_deg = coast.worst_slip_deg;
    f.bend_throttle_slip_deg = power.worst_slip_deg;
    f.bend_spun = coast.spun || power.spun;
    f.bend_drift_flag = coast.drift_flag || power.drift_flag;
    f.handbrake_slide = measure_slide(build, behavior, SlideEntry::Handbrake);
    f.power_slide = measure_slide(build, behavior, SlideEntry::Power);
    f.coast_100_to_50_s = measure_coast(build, behavior);
    // The worst of the three jumps for load, hops, yaw, sink and pitch.
    for (float kmh : {60.0f, 70.0f, 80.0f}) {
        JumpFigures j = measure_jump(build, behavior, kmh);
        f.jump.hops = std::max(f.jump.hops, j.hops);
        f.jump.yaw_deg = std::max(f.jump.yaw_deg, j.yaw_deg);
        f.jump.peak_g = std::max(f.jump.peak_g, j.peak_g);
        // The fastest jump's flight.
        f.jump.air_s = j.air_s;
        f.jump.free_flight_s = j.free_flight_s;
        f.jump.fall_ms = std::max(f.jump.fall_ms, j.fall_ms);
        // Compared by size but stored with its sign, so a steep nose-down landing is not lost
        // behind a slight nose-up one.
        if (std::fabs(j.landing_pitch_deg) > std::fabs(f.jump.landing_pitch_deg))
            f.jump.landing_pitch_deg = j.landing_pitch_deg;
    }
    auto soft = [&](float kmh) {
        const JumpFigures j = measure_jump(build, behavior, kmh);
        // Soft means under 5 g at the peak and one hop at most after the first touch.
        return j.peak_g < 5 && j.hops <= 1;
    };
    constexpr float kSoftMiddle = 70, kSoftStep = 5;
    // The range grows from 70 km/h in steps of 5, down to 20 and up to 160, and stops each way at
    // the first hard landing. If 70 itself is hard, both ends keep their starting values.
    if (soft(kSoftMiddle)) {
        f.soft_from_kmh = f.soft_to_kmh = kSoftMiddle;
        while (f.soft_from_kmh > 20 && soft(f.soft_from_kmh - kSoftStep)) f.soft_from_kmh -= kSoftStep;
        while (f.soft_to_kmh < 160 && soft(f.soft_to_kmh + kSoftStep)) f.soft_to_kmh += kSoftStep;
    }
    f.slow_jump = measure_jump(build, behavior, 50);
    f.fast_jump = measure_jump(build, behavior, 100);
    f.askew_jump = measure_jump(build, behavior, 80, 15);
    for (float heading : {0.0f, 90.0f, 180.0f})
        f.slope_creep_m = std::max(f.slope_creep_m, measure_slope_creep(build, behavior, heading));
    f.launch_smoke_s = measure_launch_smoke(build, behavior, false);
    f.launch_smoke_tcs_s = measure_launch_smoke(build, behavior, true);
    f.keys = measure_key_lane_change(build, behavior);
    f.keys.corner_g = measure_key_cornering(build, behavior);
    f.nitro = measure_nitro(build, behavior);
    // The name goes onto the ground's collider, where the wheels match it to a kind of ground.
    f.brake_grass_m = measure_braking(build, behavior, true, "grass").distance_m;
    f.brake_sand_m = measure_braking(build, behavior, true, "sand").distance_m;
    f.side_impact = measure_side_impact(build, behavior, 50, 45);
    return f;
}

std::string driving_table(const std::vector<std::pair<std::string, DrivingFigures>>& columns) {
    std::string out;
    char buf[160];
    auto row = [&](const char* name, auto cell) {
        // Pads the name to 44 characters and each cell to 22, so the columns line up as plain text
        // too. A longer name is not cut; it pushes its row out.
        std::snprintf(buf, sizeof buf, "| %-44s |", name);
        out += buf;
        for (const auto& c : columns) {
            std::string v = cell(c.second);
            std::snprintf(buf, sizeof buf, " %-22s |", v.c_str());
            out += buf;
        }
        out += "\n";
    };
    auto fmt = [](const char* f, auto... v) {
        char b[64];
        // Cells are built in 64 characters; snprintf cuts anything longer instead of writing past
        // the end.
        std::snprintf(b, sizeof b, f, v...);
        return std::string(b);
    };
    std::snprintf(buf, sizeof buf, "| %-44s |", "Measure");
    out += buf;
    for (const auto& c : columns) {
        std::snprintf(buf, sizeof buf, " %-22s |", c.first.c_str());
        out += buf;
    }
    // The rule under the headings: 44 and 22 characters plus the space on either side of each
    // cell.
    out += "\n|" + std::string(46, '-') + "|";
    for (std::size_t i = 0; i < columns.size(); ++i) out += std::string(24, '-') + "|";
    out += "\n";
    using F = const DrivingFigures&;
    // The row names below repeat speeds, angles and times set in measure_driving and in the
    // measures, so a change there needs the same change here.
    row("0-100 km/h", [&](F f) { return fmt("%.1f s", f.zero_to_100_s); });
    row("Top speed", [&](F f) { return fmt("%.0f km/h", f.top_speed_kmh); });
    row("Braking 100-0, ABS on / off",
        [&](F f) { return fmt("%.1f m / %.1f m", f.brake_abs.distance_m, f.brake_no_abs.distance_m); });
    row("Wheel-frames locked, ABS on / off", [&](F f) {
        return fmt("%.0f %% / %.0f %%", f.brake_abs.locked_share * 100, f.brake_no_abs.locked_share * 100);
    });
    row("Yaw, full / half brake, right lock, 80 km/h",
        [&](F f) { return fmt("%+.0f / %+.0f deg", f.brake_turn_yaw_full_deg, f.brake_turn_yaw_half_deg); });
    row("Steady cornering grip", [&](F f) { return fmt("%.2f g%s", f.corner.grip_g, f.corner.spun ? ", spins" : ""); });
    row("Cornering, worst body slip", [&](F f) { return fmt("%.1f deg", f.corner.worst_slip_deg); });
    row("Bends 40-100, steer 0.2-0.4: coast / throttle", [&](F f) {
        return fmt("%.1f / %.1f deg%s", f.bend_coast_slip_deg, f.bend_throttle_slip_deg, f.bend_spun ? ", spins" : "");
    });
    // Built as a string because row() stores what the cell returns in one.
    row("Drift flag in those bends", [&](F f) { return std::string(f.bend_drift_flag ? "set" : "never"); });
    row("Handbrake slide: dies / held",
        [&](F f) { return fmt("%.1f s / %.1f s", f.handbrake_slide.dies_s, f.handbrake_slide.held_s); });
    row("Power slide: dies / held",
        [&](F f) { return fmt("%.1f s / %.1f s", f.power_slide.dies_s, f.power_slide.held_s); });
    row("Drift flag in held slides", [&](F f) {
        return fmt("%.0f %% / %.0f %%", f.handbrake_slide.drift_flag_share * 100, f.power_slide.drift_flag_share * 100);
    });
    row("Coasting 100 to 50 km/h", [&](F f) { return fmt("%.1f s", f.coast_100_to_50_s); });
    row("Ramp jumps 60/70/80: hops, yaw", [&](F f) { return fmt("%d, %.1f deg", f.jump.hops, f.jump.yaw_deg); });
    row("Ramp jumps: peak load, landing pitch",
        [&](F f) { return fmt("%.1f g, %+.0f deg", f.jump.peak_g, f.jump.landing_pitch_deg); });
    row("Ramp jump 80: air / free flight, sink", [&](F f) {
        return fmt("%.2f / %.2f s, %.1f m/s", f.jump.air_s, f.jump.free_flight_s, f.jump.fall_ms);
    });
    row("Ramp: speeds landing under 5 g, <= 1 hop",
        [&](F f) { return fmt("%.0f-%.0f km/h", f.soft_from_kmh, f.soft_to_kmh); });
    row("Ramp taken too slow 50 / too fast 100", [&](F f) {
        return fmt("%.1f / %.1f g, %d hop%s", f.slow_jump.peak_g, f.fast_jump.peak_g, f.fast_jump.hops,
                   f.fast_jump.hops == 1 ? "" : "s");
    });
    row("Ramp taken 15 deg askew, 80: load, roll",
        [&](F f) { return fmt("%.1f g, %+.0f deg", f.askew_jump.peak_g, f.askew_jump.landing_roll_deg); });
    row("10 degree slope, 3 headings, 10 s", [&](F f) { return fmt("%.3f m", f.slope_creep_m); });
    row("Launch smoke, TCS off / on",
        [&](F f) { return fmt("%.1f s / %.1f s", f.launch_smoke_s, f.launch_smoke_tcs_s); });
    row("Keys: lock at 100 km/h", [&](F f) { return fmt("%.1f deg", f.keys.lock_at_100_deg); });
    row("Keys: lane change 100 km/h: peak slip, wheel",
        [&](F f) { return fmt("%.1f deg, %.1f deg", f.keys.lane_change_slip_deg, f.keys.lane_change_lock_deg); });
    row("Keys: after it, slip / yaw rate", [&](F f) {
        return fmt("%.1f deg / %.2f rad/s", f.keys.lane_change_end_slip_deg, f.keys.lane_change_end_yaw_rate);
    });
    row("Keys: steady cornering, key held", [&](F f) { return fmt("%.2f g", f.keys.corner_g); });
    row("Nitro: 0-100 km/h / top speed",
        [&](F f) { return fmt("%.1f s / %.0f km/h", f.nitro.zero_to_100_s, f.nitro.top_speed_kmh); });
    row("Side hit, post, 45 deg, 50 km/h: rise/tilt/air", [&](F f) {
        return fmt("%.2f m, %.0f deg, %.1f s", f.side_impact.rise_m, f.side_impact.tilt_deg, f.side_impact.airborne_s);
    });
    row("Braking 100-0 on grass / sand", [&](F f) { return fmt("%.1f m / %.1f m", f.brake_grass_m, f.brake_sand_m); });
    return out;
}

}  // namespace vehicle
