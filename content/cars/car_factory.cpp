// The cars as their files describe them, with the generated model and its dressing components.
#include "content/cars/car_factory.hpp"

#include <array>
#include <memory>

#include "content/cars/car_art.hpp"
#include "content/sounds/car_sounds.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/garage/Texture_Change.hpp"
#include "game/garage/Texture_Change_WheelDrive.hpp"
#include "game/props/Car_Spoiler_Animation.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/stored_index.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/render/contact_shadow.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/vehicle/camera_marker.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace content {

namespace {

using engine::Object;
using engine::Vec3;

// How a model is dressed: by the garage's components, or with fixed materials.
struct Look {
    // Selects between two ways of dressing. When true, variant_part and wheel_model attach the
    // garage's components; when false, the surfaces keep the materials given at build time.
    bool dressed = false;
    engine::MaterialPtr paint;
    // The six paints the garage's dressing chooses among.
    const std::vector<engine::MaterialPtr>* paints = nullptr;
    // Used only to mark the wheel rings as driven or undriven. The display car leaves it at Rear,
    // so its rear rings start out as the driven ones.
    DriveType drive = DriveType::Rear;
};

engine::MeshRenderer& draw(Object& o, const engine::MeshPtr& mesh, const engine::MaterialPtr& mat) {
    return o.add_component<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{mat});
}

// Sets no position on the new object. A part that needs an offset gets it from its parent, as the
// wing and struts do from the Spoiler object. The object is returned so that callers can go on to
// adjust its renderer or add components.
Object& part(engine::World& world, Object& parent, const char* name, const engine::MeshPtr& mesh,
             const engine::MaterialPtr& mat) {
    Object& o = world.create_object(name, &parent);
    draw(o, mesh, mat);
    return o;
}

// A surface that takes one of six variants: dressed by the garage, or the first variant.
void variant_part(engine::World& world, Object& parent, const char* name, const engine::MeshPtr& mesh,
                  const std::vector<engine::MaterialPtr>& variants, const engine::MaterialPtr& fixed, int category,
                  const Look& look, const std::vector<engine::MeshPtr>& shapes = {}) {
    // A given `fixed` material wins over the list. Without one the first variant is used, so
    // `variants` must not be empty.
    Object& o = part(world, parent, name, mesh, fixed ? fixed : variants.front());
    if (!look.dressed) return;
    auto& dress = o.add_component<game::Texture_Change>();
    // The category sets exactly one of three flags: 0 for the painted body, 1 for the sticker, 2
    // for the rim. Category 2, for instance, leaves Color and Sticker false.
    dress.Color = category == 0;
    dress.Sticker = category == 1;
    dress.Wheel_Rim = category == 2;
    dress.Car_Color = variants;
    // Filled only for rims, where a variant brings its own mesh as well as its material. Other
    // surfaces pass no shapes and so hand over an empty list.
    dress.Variant_Mesh = shapes;
    dress.POS = 0;
}

// The spoiler: raised `lift` metres by its clips, lowered again.
void spoiler(engine::World& world, Object& car, const CarArt& art) {
    const auto& s = art.car->shape;
    Object& sp = world.create_object("Spoiler", &car);
    // Wing and struts hang under this one object, so moving it carries both. It starts at the
    // lowered position, which is where SP_Open begins.
    sp.transform().set_local_position(s.spoiler);
    part(world, sp, "Wing", art.meshes.wing, art.wing);
    part(world, sp, "Struts", art.meshes.struts, art.trim);
    auto& anim = sp.add_component<engine::Animation>();
    // Both ends are full positions in the car's space, not offsets, because the clips overwrite
    // the local position. If the shape's spoiler position changes, the clips follow it from here.
    const Vec3 low = s.spoiler, high = s.spoiler + Vec3{0, s.spoiler_lift, 0};
    auto move = [](Vec3 from, Vec3 to) {
        // The inner function captures `from` and `to` by value, since it runs long after this call
        // has returned. References would point at dead locals.
        return engine::AnimationClip{0.5f, false, [from, to](Object& o, float t) {
                                         // Eases in and out over the half second: t = 0.125 gives
                                         // k = 0.25 and 0.0625 * 2.5 = 0.156, about 16% of the
                                         // way, while t = 0.25 gives exactly half.
                                         const float k = t / 0.5f;
                                         o.transform().set_local_position(from + (to - from) * (k * k * (3 - 2 * k)));
                                     }};
    };
    anim.add_clip("SP_Open", move(low, high));
    anim.add_clip("SP_Close", move(high, low));
    sp.add_component<game::Car_Spoiler_Animation>();
}

// Everything of the car's model but the wheels, under `car`.
void body_model(engine::World& world, Object& car, const CarArt& art, const Look& look) {
    const auto& m = art.meshes;
    Object& body = world.create_object("Body_Model", &car);
    // The display car brings its own list of paints here; a car from build_car leaves the pointer
    // null and takes the ordinary ones.
    const std::vector<engine::MaterialPtr>& paints = look.paints ? *look.paints : art.paints;
    // Hull, roof, pillars and mirrors are separate objects that must get the same list and the
    // same fixed paint, or the body would show more than one colour.
    variant_part(world, body, "Hull", m.hull, paints, look.paint, 0, look);
    variant_part(world, body, "Roof", m.roof, paints, look.paint, 0, look);
    variant_part(world, body, "Pillars", m.pillars, paints, look.paint, 0, look);
    variant_part(world, body, "Mirrors", m.mirrors, paints, look.paint, 0, look);
    // No fixed material exists for stickers, so an undressed car shows the first one whatever its
    // paint.
    variant_part(world, body, "Sticker", m.sticker, art.stickers, nullptr, 1, look);
    part(world, body, "Glass", m.glass, art.glass).get_component<engine::MeshRenderer>()->set_casts_shadows(false);
    part(world, body, "Bumpers", m.bumpers, art.trim);
    part(world, body, "Sills", m.sills, art.trim);
    part(world, body, "Grille", m.grille, art.grille);
    part(world, body, "Headlights", m.headlights, art.headlight);
    part(world, body, "Taillights", m.taillights, art.taillight);
    // The driver hangs under the car rather than under Body_Model, so his marker is read in the
    // car's own space.
    Object& driver = world.create_object("Driver", &car);
    driver.transform().set_local_position(art.car->markers.driver);
    part(world, driver, "Torso", m.driver_torso, art.cloth);
    part(world, driver, "Helmet", m.driver_head, art.skin);
    spoiler(world, car, art);
}

// The order carries meaning: indexes below 2 are front wheels and even ones are left. wheel_model,
// wheel_mount and build_car all work out a wheel's place from its index, so reordering the names
// would break them.
constexpr std::array<const char*, 4> kWheelNames = {"FL_WHEEL", "FR_WHEEL", "RL_WHEEL", "RR_WHEEL"};

// The wheel's model under `model` (the object the wheel moves and spins): its outer face turned
// outwards on the left side.
void wheel_model(engine::World& world, Object& model, const CarArt& art, int index, const Look& look) {
    const bool front = index < 2, left = index % 2 == 0;
    Object& side = world.create_object("Side", &model);
    // The half turn sits on its own object below `model`. The wheel moves and spins `model`, so a
    // turn stored there could be overwritten.
    if (left) side.transform().set_local_euler_angles({0, 180, 0});
    part(world, side, "Tyre", art.meshes.tyre, art.tyre);
    // Starts with the first rim mesh and hands over the whole list of meshes, so that the dressing
    // can change shape and material together.
    variant_part(world, side, "Rim", art.meshes.rims.front(), art.rims, nullptr, 2, look, art.meshes.rims);
    // A front wheel is driven with Front or All, a rear one with Rear or All. With Rear, index 1
    // takes material 1 and index 3 takes material 0. build_car uses the same rule for can_power,
    // so change both together.
    const bool driven =
        look.drive == DriveType::All || (front ? look.drive == DriveType::Front : look.drive == DriveType::Rear);
    Object& ring = part(world, side, "Drive_Ring", art.meshes.drive_ring, art.drive[driven ? 0 : 1]);
    if (!look.dressed) return;
    auto& mark = ring.add_component<game::Texture_Change_WheelDrive>();
    mark.Car_Color = art.drive;
    mark.POS = 0;
    // Exactly one of the four flags is true, telling the component which wheel its ring belongs
    // to.
    mark.FL = index == 0;
    mark.FR = index == 1;
    mark.RL = index == 2;
    mark.RR = index == 3;
}

// Left is negative x and forward is positive z. With a half track of 0.8 and a front axle at 1.3,
// wheel 0 sits at x = -0.8, z = 1.3 and wheel 1 at x = 0.8, z = 1.3.
Vec3 wheel_mount(const CarFile& c, int index) {
    const bool front = index < 2, left = index % 2 == 0;
    return {left ? -c.wheels.half_track : c.wheels.half_track, c.wheels.mount_height,
            front ? c.wheels.front_axle : c.wheels.rear_axle};
}

Look look_of(const CarOptions& o, const CarArt& art) {
    Look look;
    look.dressed = o.dressed;
    look.drive = o.drive;
    if (!o.dressed) {
        // Copies the material before colouring it. The original belongs to the shared art, so
        // writing to it would recolour every other car that wears the first paint.
        auto paint = std::make_shared<engine::Material>(*art.paints.front());
        paint->color = o.paint;
        look.paint = paint;
    }
    return look;
}

}  // namespace

vehicle::VehicleSounds car_sound_set() {
    const SoundBank& bank = SoundBank::get();
    vehicle::VehicleSounds s;
    // There are more slots than recordings, so some share one: engine on and off use the drive
    // sound; idle, start and reversing use the idle sound; turbo and blow-off use the turbo sound.
    s.engine_on = bank.engine_drive;
    s.engine_off = bank.engine_drive;
    s.idle = bank.engine_idle;
    s.engine_start = bank.engine_idle;
    s.reversing = bank.engine_idle;
    s.gear_shift = bank.gear_shift;
    s.turbo = bank.turbo;
    s.blow_off = bank.turbo;
    s.nitro = bank.nitro;
    s.crash = bank.crash;
    s.skid = bank.skid;
    s.engine_note_rpm = car_sounds::kDriveNoteRpm;
    s.idle_note_rpm = car_sounds::kIdleNoteRpm;
    return s;
}

vehicle::VehicleController& build_car(engine::World& world, const CarOptions& o) {
    // Supplies only the looks: meshes and materials. The driving figures and positions of the
    // parts made below come from `c`, apart from the spoiler and driver, which body_model places
    // from the art's own car file.
    const CarArt& art = car_art(o.car);
    // The file as last read: a car file reloaded while the game watches its files drives from the next
    // level; the art (meshes, pictures) stays as first made.
    const CarFile& c = shipped_car(o.car);
    Object& car = world.create_object(o.name);
    car.set_tag("Player");
    car.transform().set_position(o.position);
    car.transform().set_euler_angles({0, o.heading, 0});

    for (std::size_t i = 0; i < c.physics.colliders.size(); ++i) {
        // The first box is named Body and each later one Cabin, so several objects may share the
        // second name when the file lists more than two.
        Object& box = world.create_object(i == 0 ? "Body" : "Cabin", &car);
        box.transform().set_local_position(c.physics.colliders[i].center);
        box.add_component<engine::BoxCollider>(c.physics.colliders[i].size);
    }
    auto& rb = car.add_component<engine::Rigidbody>(c.physics.mass);
    rb.set_center_of_mass(c.physics.center_of_mass);
    // A resting rigid body that falls asleep is no longer simulated. Keeping it awake lets a
    // parked car go on responding to its wheels and controller.
    rb.set_sleep_allowed(false);

    const Look look = look_of(o, art);
    body_model(world, car, art, look);
    // A soft dark patch on the ground under the body, a little larger than it.
    auto& contact = car.add_component<engine::ContactShadow>();
    // The first collider stands for the body's outline. read_car demands at least one box, so the
    // check matters only for a CarFile filled some other way.
    if (!c.physics.colliders.empty()) {
        // Sizes are full widths, hence the halving: a box 1.8 wide gives 0.9 + 0.25 = 1.15 on each
        // side of the middle.
        contact.half_width = c.physics.colliders[0].size.x / 2 + 0.25f;
        contact.half_length = c.physics.colliders[0].size.z / 2 + 0.35f;
    }

    std::vector<vehicle::VehicleWheel*> wheels;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        const char* name = kWheelNames[static_cast<std::size_t>(i)];
        Object& w = world.create_object(name, &car);
        // The wheel's name doubles as its tag, so it can be looked up either way.
        w.set_tag(name);
        w.transform().set_local_position(wheel_mount(c, i));
        auto& collider = w.add_component<vehicle::WheelCollider>();
        collider.radius = c.wheels.radius;
        collider.mass = c.wheels.mass;
        collider.spring = c.suspension.spring;
        collider.damper = c.suspension.bump_damper;
        collider.rebound_damper = c.suspension.rebound_damper;
        collider.set_suspension_distance(c.suspension.travel);
        // The visible wheel is a child of the object holding the collider, so the collider's mount
        // stays put while the model travels and spins.
        Object& m = world.create_object("Model", &w);
        wheel_model(world, m, art, i, look);
        auto& wheel = w.add_component<vehicle::VehicleWheel>();
        wheel.model = &m;
        wheel.can_steer = front;
        wheel.can_handbrake = !front;
        // Follows o.drive, which look_of also copied into `look`, so the powered wheels and the
        // driven rings agree when the car is built.
        wheel.can_power =
            o.drive == DriveType::All || (front ? o.drive == DriveType::Front : o.drive == DriveType::Rear);
        wheels.push_back(&wheel);
    }

    if (o.markers) {
        // Places each marker as a child of the car, so the cameras' positions from the file move
        // and turn with it.
        auto marker = [&](const char* name, Vec3 at, vehicle::CameraMarker::Kind kind) {
            Object& m = world.create_object(name, &car);
            m.transform().set_local_position(at);
            m.add_component<vehicle::CameraMarker>(kind);
        };
        marker("Hood Camera", c.markers.hood_camera, vehicle::CameraMarker::Kind::Hood);
        marker("Wheel Camera", c.markers.wheel_camera, vehicle::CameraMarker::Kind::Wheel);
        marker("Top Camera", c.markers.top_camera, vehicle::CameraMarker::Kind::Top);
        marker("Front Camera", c.markers.front_camera, vehicle::CameraMarker::Kind::Front);
    }

    // Added after the wheels, because its list needs all four to exist. They go in the order of
    // kWheelNames.
    auto& controller = car.add_component<vehicle::VehicleController>();
    controller.wheels.assign(wheels.begin(), wheels.end());
    controller.sounds = o.sounds;
    controller.can_control = o.player;
    // From here the file's figures are copied by value, so reloading a car file leaves a car that
    // is already built unchanged.
    controller.max_speed = c.physics.max_speed;
    controller.brake_torque = c.physics.brake_torque;
    controller.drag_coefficient = c.physics.drag;
    controller.downforce = c.physics.downforce;
    controller.engine_model.idle_rpm = c.engine.idle_rpm;
    controller.engine_model.peak_torque_rpm = c.engine.peak_torque_rpm;
    controller.engine_model.max_rpm = c.engine.max_rpm;
    controller.engine_model.max_torque = c.engine.max_torque;
    controller.engine_model.launch_rpm = c.engine.launch_rpm;
    controller.gearbox.forward_ratios = c.gearbox.forward_ratios;
    controller.gearbox.reverse_ratio = c.gearbox.reverse_ratio;
    controller.gearbox.final_drive = c.gearbox.final_drive;
    controller.gearbox.efficiency = c.gearbox.efficiency;
    controller.gearbox.shift_up_rpm = c.gearbox.shift_up_rpm;
    controller.gearbox.shift_down_rpm = c.gearbox.shift_down_rpm;
    controller.gearbox.shift_delay = c.gearbox.shift_delay;
    return controller;
}

CarOptions with_garage_choice(const engine::World& world, CarOptions options) {
    // The car the level drives: the first car unless the second is selected and owned.
    options.car = game::driven_car(world.prefs());
    // Being dressed makes look_of ignore the options' paint. Position, heading, drive, sounds and
    // the other options pass through untouched.
    options.dressed = true;
    return options;
}

vehicle::VehicleController& build_selected_car(engine::World& world, CarOptions options) {
    return build_car(world, with_garage_choice(world, std::move(options)));
}

engine::Object& build_display_car(engine::World& world, int number, engine::Object* parent) {
    const CarArt& art = car_art(number);
    // Takes the file the art was made from, not the last one read. A reload therefore cannot move
    // the wheels away from the meshes, which stay as first made.
    const CarFile& c = *art.car;
    Object& car = world.create_object("Display_Car_" + std::to_string(number), parent);
    Look look;
    look.dressed = true;
    // Points into the shared art instead of copying the list; `look` is needed only until this
    // function returns.
    look.paints = &art.showroom_paints;
    body_model(world, car, art, look);
    for (int i = 0; i < 4; ++i) {
        Object& w = world.create_object(kWheelNames[static_cast<std::size_t>(i)], &car);
        // No suspension holds these wheels, so they are lowered by hand. A mount height of 0.5
        // with a drop of 0.15 puts the centre at 0.35.
        w.transform().set_local_position(wheel_mount(c, i) - Vec3{0, art.meshes.rest_drop, 0});
        Object& m = world.create_object("Model", &w);
        wheel_model(world, m, art, i, look);
    }
    return car;
}

}  // namespace content
