// The autopilot's driving: where the car is on the road, the line and speed it wants, the pedals
// and steering that get it there, backing out when stuck, and timing the moving obstacles.
#include "game/autopilot/autopilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/autopilot/pass_steps.hpp"
#include "game/props/Ball_Move_Start.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "game/props/Move_Hammer.hpp"
#include "game/props/Move_Pole.hpp"
#include "game/props/flag_cycle.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/physics/round_collider.hpp"
#include "platform/engine/physics/sphere_collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {

using engine::Vec3;

constexpr float kKmh = 3.6f;
// The car, as the autopilot sees it: half its width, its length ahead of and behind its centre,
// how high its floor and roof are, the distance between its axles.
constexpr float kHalfWidth = 1.0f;
constexpr float kFront = 2.4f, kRear = 2.4f;
constexpr float kFloor = 0.3f, kRoof = 1.7f;
constexpr float kWheelbase = 2.6f;
// Degrees of steering per rad/s of yaw the car turns more than its line asks.
constexpr float kYawDamping = 14;
// Room kept from a moving part, sideways and along the road, and in time.
constexpr float kSideRoom = 0.35f;
constexpr float kLengthRoom = 0.8f;
constexpr float kTimeRoom = 0.15f;
// What the car is trusted to do: side grip in bends, braking and pulling away (m/s^2).
constexpr float kBendGrip = 6.0f;
constexpr float kBraking = 4.5f;
constexpr float kPulling = 3.0f;
// The slowest speed it crawls at, and how far ahead it looks for movers.
constexpr float kCrawlKmh = 12;
constexpr float kMoverSight = 110;
// How fast it may take a zone of movers on the straight, and how far back it waits for one.
constexpr float kZoneKmh = 60;
constexpr float kRunUp = 30;
// How far back it waits for movers beyond a jump: room to reach the jump's speed.
constexpr float kJumpRunUp = 90;
// What a car pulls away at on full throttle up to a jump's speed (m/s^2): past the point where even
// this cannot reach the jump's speed by the ramp, it does not go for the jump.
constexpr float kJumpPulling = 4.5f;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Seconds to cover `d` metres starting at `v0` m/s and changing speed towards `v`, at `pull` m/s^2
// when speeding up and `brake` m/s^2 when slowing down.
float time_to_cover(float d, float v0, float v, float pull, float brake) {
    if (d <= 0) return 0;
    const float a = v >= v0 ? pull : -brake;
    const float t_change = (v - v0) / a;
    const float d_change = (v0 + v) * 0.5f * t_change;
    if (d_change >= d) {
        // Still changing speed when it arrives: d = v0 t + a t^2 / 2.
        const float disc = std::max(v0 * v0 + 2 * a * d, 0.0f);
        return (std::sqrt(disc) - v0) / a;
    }
    return t_change + (d - d_change) / std::max(v, 0.1f);
}

Autopilot::Shape shape_of(const engine::Collider& c) {
    if (dynamic_cast<const engine::BoxCollider*>(&c)) return Autopilot::Shape::Box;
    if (dynamic_cast<const engine::RoundCollider*>(&c)) return Autopilot::Shape::Round;
    if (dynamic_cast<const engine::SphereCollider*>(&c)) return Autopilot::Shape::Sphere;
    return Autopilot::Shape::None;
}

// Half a collider's extent along its own axes, for the shapes the autopilot can see.
Vec3 half_extent(const engine::Collider& c, Autopilot::Shape shape) {
    switch (shape) {
        case Autopilot::Shape::Box:
            return static_cast<const engine::BoxCollider&>(c).size() * 0.5f;
        case Autopilot::Shape::Round: {
            const auto& round = static_cast<const engine::RoundCollider&>(c);
            return {round.radius(), round.height() * 0.5f, round.radius()};
        }
        case Autopilot::Shape::Sphere: {
            const auto& sphere = static_cast<const engine::SphereCollider&>(c);
            return {sphere.radius(), sphere.radius(), sphere.radius()};
        }
        case Autopilot::Shape::None:
            break;
    }
    return {};
}

// The eight corners of a collider's shape in the course's space.
void collider_corners(const engine::Collider& c, Vec3 half, std::array<Vec3, 8>& out) {
    int i = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                out[static_cast<std::size_t>(i++)] = c.center() + Vec3{half.x * x, half.y * y, half.z * z};
    c.object().transform().transform_points(out.data(), out.size());
}

}  // namespace

void Autopilot::follow(AutopilotPlan plan) {
    plan_ = std::move(plan);
    planned_ = static_cast<bool>(plan_.point);
    // The road is fixed: sampled once here, where the searches and the look ahead step along it,
    // rather than placed afresh on every physics step.
    samples_.clear();
    std::vector<Sample> samples;
    if (planned_ && !plan_.road.empty()) {
        const auto n = static_cast<std::size_t>(plan_.length * 4) + 1;
        samples.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const float s = static_cast<float>(k) * 0.25f;
            samples.push_back({flat(plan_.point(s, 0)), bend_speed(s), route_speed(s)});
        }
    }
    samples_ = std::move(samples);
    station_ = plan_.start_station;
    found_ = false;
}

const Autopilot::Sample* Autopilot::sample(float station) const {
    // Times four is exact, so only a station on the quarter-metre grid lands on a whole number.
    const float k = station * 4;
    if (!(k >= 0) || k >= static_cast<float>(samples_.size()) || k != std::floor(k)) return nullptr;
    return &samples_[static_cast<std::size_t>(k)];
}

Vec3 Autopilot::flat_centre(float station) const {
    const Sample* at = sample(station);
    return at ? at->flat_centre : flat(plan_.point(station, 0));
}

std::pair<float, float> Autopilot::nearest_station(Vec3 at) const {
    float best = 1e9f, station = 0;
    for (float s = 0; s < plan_.length; s += 0.5f) {
        const float d = (flat_centre(s) - flat(at)).length();
        if (d < best) {
            best = d;
            station = s;
        }
    }
    return {station, best};
}

void Autopilot::start() {
    if (!car) {
        for (vehicle::VehicleController* c : world().find_all_components<vehicle::VehicleController>())
            if (c->can_control) {
                car = c;
                break;
            }
    }
    if (planned_ && car) station_ = nearest_station(car->object().transform().position()).first;
}

void Autopilot::track_station() {
    const Vec3 at = car->object().transform().position();
    float best = 1e9f, found = station_;
    for (float s = std::max(station_ - 6, 0.0f); s <= std::min(station_ + 12, plan_.length); s += 0.25f) {
        const float d = (flat_centre(s) - flat(at)).length();
        if (d < best) {
            best = d;
            found = s;
        }
    }
    station_ = found;
    const Vec3 centre = plan_.point(station_, 0);
    const Vec3 right = plan_.point(station_, 1) - centre;
    offset_ = engine::dot(flat(at - centre), flat(right));
}

void Autopilot::find_obstacles() {
    found_ = true;
    auto add = [&](engine::Component& driver, float cycle) {
        std::vector<engine::Collider*> colliders;
        driver.object().get_components_in_children(colliders);
        for (engine::Collider* c : colliders) {
            const Shape shape = shape_of(*c);
            if (shape == Shape::None) continue;
            std::array<Vec3, 8> corners;
            collider_corners(*c, half_extent(*c, shape), corners);
            Vec3 mid{};
            for (const Vec3& p : corners) mid = mid + p * 0.125f;
            const auto [station, away] = nearest_station(mid);
            if (away > plan_.stretch_at(station).width) continue;
            const Vec3 ahead = plan_.point(station + 1, 0) - plan_.point(station, 0);
            float reach = 0;
            for (const Vec3& p : corners)
                reach = std::max(reach, std::fabs(engine::dot(flat(p - plan_.point(station, 0)), flat(ahead))));
            Mover m;
            m.part = &c->object();
            m.collider = c->object().get_component<engine::Collider>();
            m.shape = shape_of(*m.collider);
            m.station = station;
            m.centre = plan_.point(station, 0);
            m.right = flat(plan_.point(station, 1) - m.centre);
            m.reach = reach;
            m.cycle = cycle;
            movers_.push_back(std::move(m));
        }
    };
    for (auto* pole : world().find_all_components<game::Move_Pole>()) add(*pole, 2 * game::kFlagCycleHalf);
    // A hammer's swing carries it a different way round in each flag cycle; it repeats only every
    // third one.
    for (auto* hammer : world().find_all_components<game::Move_Hammer>()) add(*hammer, 6 * game::kFlagCycleHalf);
    for (auto* block : world().find_all_components<game::MoveObject_PlusRotate>()) add(*block, 2 * block->delay_Time);
    std::sort(movers_.begin(), movers_.end(), [](const Mover& a, const Mover& b) { return a.station < b.station; });
    // Movers less than a car's run-up apart make one zone.
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        const float from = movers_[i].station - movers_[i].reach, to = movers_[i].station + movers_[i].reach;
        if (zones_.empty() || from > zones_.back().to + 16) zones_.push_back({from, to, {}, 1, false});
        zones_.back().to = std::max(zones_.back().to, to);
        zones_.back().movers.push_back(i);
    }
    for (auto* barrel : world().find_all_components<game::Ball_Move_Start>()) {
        const Vec3 at = barrel->object().transform().position();
        const float station = nearest_station(at).first;
        const Vec3 centre = plan_.point(station, 0);
        keep_clear_.push_back({station, engine::dot(flat(at - centre), flat(plan_.point(station, 1) - centre))});
    }
    // The lanes past each mover stay where they are from here on.
    for (Mover& m : movers_)
        for (int lane = 0; lane < kLanes; ++lane)
            m.lanes[static_cast<std::size_t>(lane)] = lane_offset(m.station, lane);
}

float Autopilot::base_offset(float station) const {
    const auto& route = plan_.route;
    float offset = 0;
    if (!route.empty()) {
        if (station <= route.front().station) {
            offset = route.front().offset;
        } else if (station >= route.back().station) {
            offset = route.back().offset;
        } else {
            for (std::size_t i = 1; i < route.size(); ++i)
                if (station < route[i].station) {
                    const float t = (station - route[i - 1].station) / (route[i].station - route[i - 1].station);
                    offset = engine::lerp(route[i - 1].offset, route[i].offset, t);
                    break;
                }
        }
    }
    // Wide of anything that must not be touched, easing out and back over 25 m.
    for (const KeepClear& k : keep_clear_) {
        const float d = std::fabs(station - k.station);
        if (d > 25) continue;
        const float wide = k.offset <= 0 ? k.offset + 3.2f : k.offset - 3.2f;
        offset = engine::lerp(offset, wide, std::clamp((25 - d) / 12, 0.0f, 1.0f));
    }
    return offset;
}

float Autopilot::lane_offset(float station, int lane) const {
    const float half = std::max(plan_.stretch_at(station).width / 2 - kHalfWidth - 0.3f, 0.0f);
    const float line = std::clamp(base_offset(station), -half, half);
    if (lane == 1) return line;
    // The side lanes keep as far out as the road allows.
    return lane == 0 ? -half : half;
}

float Autopilot::line_offset(float station) const {
    float offset = lane_offset(station, 1);
    // Through a zone the chosen lane, eased into over 20 m before it and out over 10 m after.
    for (const Zone& z : zones_) {
        if (z.lane == 1 || station < z.from - 32 || station > z.to + 22) continue;
        const float in = std::clamp((station - (z.from - 32)) / 20, 0.0f, 1.0f);
        const float out = std::clamp(((z.to + 22) - station) / 10, 0.0f, 1.0f);
        offset = engine::lerp(offset, lane_offset(station, z.lane), std::min(in, out));
    }
    const float half = std::max(plan_.stretch_at(station).width / 2 - kHalfWidth - 0.3f, 0.0f);
    return std::clamp(offset, -half, half);
}

float Autopilot::route_speed(float station) const {
    if (const Sample* at = sample(station)) return at->route_kmh;
    const auto& route = plan_.route;
    if (route.empty()) return 40;
    if (station <= route.front().station) return route.front().speed;
    for (std::size_t i = 1; i < route.size(); ++i)
        if (station < route[i].station) {
            const float t = (station - route[i - 1].station) / (route[i].station - route[i - 1].station);
            return engine::lerp(route[i - 1].speed, route[i].speed, t);
        }
    return route.back().speed;
}

float Autopilot::speed_ahead(const Zone* zone) const {
    auto here = [&](float station) {
        // The road's samples hold both speeds: one look for the two.
        const Sample* at = sample(station);
        float v = at ? at->bend_kmh : bend_speed(station);
        const bool in_zone = zone && station > zone->from - kRunUp - 10 && station < zone->to + 10;
        if (!in_zone) v = std::min(v, at ? at->route_kmh : route_speed(station));
        return v;
    };
    float wanted = here(station_);
    for (float d = 2; d < 120; d += 2) {
        const float there = here(station_ + d) / kKmh;
        wanted = std::min(wanted, std::sqrt(there * there + 2 * kBraking * d) * kKmh);
    }
    return wanted;
}

float Autopilot::bend_speed(float station) const {
    if (const Sample* at = sample(station)) return at->bend_kmh;
    const AutopilotPlan::Stretch& seg = plan_.stretch_at(station);
    if (seg.kind != AutopilotPlan::Kind::Bend || seg.radius <= 0) return 1e9f;
    return std::sqrt(kBendGrip * seg.radius) * kKmh;
}

std::array<bool, Autopilot::kLanes> Autopilot::blocks(Mover& m) const {
    if (!m.part) return {};
    if (!m.collider) {
        m.collider = m.part->get_component<engine::Collider>();
        m.shape = m.collider ? shape_of(*m.collider) : Shape::None;
        m.was_placed.clear();
    }
    if (!m.collider || m.shape == Shape::None) return {};
    const engine::Collider& c = *m.collider;
    const Vec3 half = half_extent(c, m.shape);
    // Most movers stand still for a while, and none moves between the physics steps of a frame.
    auto unchanged = [&] {
        if (m.was_placed.empty() || !(c.center() == m.was_center) || !(half == m.was_half)) return false;
        const engine::Object* o = &c.object();
        for (const auto& [placed, changes] : m.was_placed) {
            if (!o || placed.get() != o || o->transform().changes() != changes) return false;
            o = o->parent();
        }
        return o == nullptr;
    };
    if (unchanged()) return m.was_in_way;
    std::array<Vec3, 8> corners;
    collider_corners(c, half, corners);
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Vec3& p : corners) {
        const float side = engine::dot(flat(p - m.centre), m.right);
        lo = std::min(lo, side);
        hi = std::max(hi, side);
        bottom = std::min(bottom, p.y - m.centre.y);
        top = std::max(top, p.y - m.centre.y);
    }
    const float room = kHalfWidth + kSideRoom;
    std::array<bool, kLanes> in_way{};
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        in_way[lane] = hi > m.lanes[lane] - room && lo < m.lanes[lane] + room && top > kFloor && bottom < kRoof;
    m.was_center = c.center();
    m.was_half = half;
    m.was_placed.clear();
    for (engine::Object* o = &m.collider->object(); o; o = o->parent())
        m.was_placed.emplace_back(o, o->transform().changes());
    m.was_in_way = in_way;
    return in_way;
}

void Autopilot::watch_obstacles(float dt) {
    for (Mover& m : movers_) {
        const std::array<bool, kLanes> in_way = blocks(m);
        Seen now{0, m.blocked};
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            if (in_way[lane]) {
                now.in_way |= 1u << lane;
                ++m.blocked[lane];
            }
        m.seen.push_back(now);
        const auto keep = static_cast<std::size_t>(std::lround(m.cycle / dt));
        while (m.seen.size() > keep) m.seen.pop_front();
    }
}

unsigned Autopilot::clear_when_passing(const Mover& m, unsigned lanes, float from_kmh, float kmh, float dt) const {
    const float d_in = m.station - m.reach - kLengthRoom - (station_ + kFront);
    const float d_out = m.station + m.reach + kLengthRoom - (station_ - kRear);
    if (d_out <= 0) return lanes;
    const auto n = static_cast<std::ptrdiff_t>(m.seen.size());
    if (static_cast<float>(n) * dt < m.cycle - 2 * dt) return 0;  // not watched for a whole cycle yet
    const float v0 = std::max(from_kmh, 0.0f) / kKmh, v = kmh / kKmh;
    // The earliest it can be there (quick to speed up, slow to slow down) and the latest it leaves.
    const float t_in = time_to_cover(std::max(d_in, 0.0f), v0, v, kPulling * 1.1f, kBraking * 0.9f) - kTimeRoom;
    const float t_out = time_to_cover(d_out, v0, v, kPulling * 0.9f, kBraking * 1.1f) + kTimeRoom;
    // What it did one (or more) whole cycles before each moment of the pass.
    const float first = std::max(t_in, 0.0f);
    if (!(first <= t_out)) return lanes;
    auto step_before = [&](float t) -> const Seen& {
        return m.seen[static_cast<std::size_t>(step_looked_back_on(t, m.cycle, dt, n))];
    };
    // A lane none of the steps the pass looks back on blocked is clear at every moment of it
    // (told by the counts at the ends of their stretches); only the others are looked at one moment
    // at a time.
    unsigned maybe = 0;
    const StepStretches looked = steps_looked_back_on(first, t_out, m.cycle, dt, n);
    for (int k = 0; k < looked.count; ++k) {
        const Seen& a = m.seen[static_cast<std::size_t>(looked.stretch[static_cast<std::size_t>(k)].from)];
        const Seen& b = m.seen[static_cast<std::size_t>(looked.stretch[static_cast<std::size_t>(k)].to)];
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            if (b.before[lane] + ((b.in_way >> lane) & 1u) != a.before[lane]) maybe |= 1u << lane;
    }
    unsigned unsure = lanes & maybe;
    const unsigned clear = lanes & ~unsure;
    for (float t = first; unsure != 0 && t <= t_out; t += dt) unsure &= ~step_before(t).in_way;
    return clear | unsure;
}

float Autopilot::obstacle_speed(float wanted, float now_kmh, float* stop_at, float* last_stop) {
    const float dt = time().fixed_delta_time();
    const float front = station_ + kFront;
    Zone* zone = nullptr;
    for (Zone& z : zones_)
        if (z.to + kLengthRoom > station_ - kRear) {
            zone = &z;
            break;
        }
    if (!zone) return wanted;
    const float entry = zone->from - kLengthRoom;
    // A jump before the zone is taken at the route's speed, so the pass is timed from before the
    // jump, and no slower than that.
    float jump_kmh = 0, ramp = 0;
    for (const AutopilotPlan::Stretch& seg : plan_.road)
        if (seg.kind == AutopilotPlan::Kind::Ramp && seg.station + seg.length > station_ - kRear &&
            seg.station < entry) {
            if (jump_kmh == 0) ramp = seg.station;
            jump_kmh = std::max(jump_kmh, route_speed(seg.station));
        }
    // The movers are watched from far enough back to time a pass, and with a jump just before them
    // from the start of its run-up: a car backing up for the run-up keeps them in sight.
    const bool jump_leads_in = jump_kmh > 0 && entry - ramp < kMoverSight;
    const float sight = jump_leads_in ? std::max(kMoverSight, entry - ramp + kJumpRunUp + 10) : kMoverSight;
    if (zone->from - front > sight) return wanted;
    // Near it, the lane is settled: no swerving across the road at the last moment.
    if (entry - front < 18) zone->committed = true;
    const float wait_before = jump_kmh > 0 ? ramp : entry;
    // On the player's controls it backs up no further than the end of a plank, a bridge, a gap or a
    // narrower road behind it (backing straight, a car on keys drifts off such a piece); on any hands
    // not into the movers it has passed. The run-up is what room is left.
    float back_limit = -1e9f;
    const float width_here = plan_.stretch_at(station_).width;
    for (const AutopilotPlan::Stretch& seg : plan_.road) {
        if (!on_player_controls) break;
        const float end = seg.station + seg.length;
        if (end > station_) break;
        const bool narrow = seg.width < width_here - 0.5f || seg.kind == AutopilotPlan::Kind::Gap || seg.narrow;
        if (narrow) back_limit = end + kRear + kFront + 1.5f;
    }
    for (const Zone& z : zones_)
        if (&z != zone && z.to < zone->from && z.to < station_)
            back_limit = std::max(back_limit, z.to + kLengthRoom + kRear + kFront + 1.5f);
    const float run_up = std::min(jump_kmh > 0 ? kJumpRunUp : kRunUp, std::max(wait_before - back_limit, 8.0f));
    // How fast the car can be by the ramp, pulling away at most as a car on full throttle does.
    const float v_now = std::max(now_kmh, 0.0f) / kKmh;
    const float reachable = std::sqrt(v_now * v_now + 2 * kJumpPulling * std::max(ramp - front, 0.0f)) * kKmh;
    // On the ramp or in the air there is nothing left to choose; nor once the run-up to the jump has
    // begun (a pass found at the jump's speed): turning back half way leaves too little road to reach
    // that speed again. Whatever the hands, a jump is gone for only while its speed can still be
    // reached by the ramp: the gap beyond catches a car that takes it slow.
    if (jump_kmh > 0 &&
        (front > ramp || committed_ramp_ == ramp || (front > ramp - 5 && reachable >= jump_kmh - 3)))
        return std::max(wanted, jump_kmh);
    // The road may be taken faster than the route asks, to pass in time; as fast as the bends allow.
    const float fastest = std::max({wanted, std::min(kZoneKmh, speed_ahead(zone)), jump_kmh});
    const float slowest = std::max(kCrawlKmh, jump_kmh);
    std::array<int, kLanes> lanes = {1, 0, 2};
    // Slow and without a run-up, a pass cannot be timed: back up first. Nor can a jump be taken from
    // inside its run-up too slow to reach its speed by the ramp.
    bool can_time = now_kmh > 15 || wait_before - front > run_up * 0.8f;
    if (jump_kmh > 0 && ramp - front < run_up * 0.8f && reachable < jump_kmh - 3) can_time = false;
    for (float kmh = fastest; can_time && kmh >= slowest; kmh -= 3) {
        // Every lane at once: the moments of the pass are the same in each.
        unsigned open = zone->committed ? 1u << zone->lane : (1u << kLanes) - 1;
        for (std::size_t i : zone->movers) {
            if (open == 0) break;
            open = clear_when_passing(movers_[i], open, now_kmh, kmh, dt);
        }
        for (int lane : lanes)
            if (open & (1u << lane)) {
                zone->lane = lane;
                if (jump_kmh > 0) committed_ramp_ = ramp;
                return kmh;
            }
    }
    // Already in it: keep going rather than stop in the way.
    if (entry - front < 1.5f && now_kmh > 5) return fastest;
    // Wait back from it, so the car can take it with a run-up.
    *stop_at = wait_before - run_up;
    // Short of the point where a jump is gone for. Its own hands stop a car that is past its run-up's
    // start as soon as they can, so that it backs up no further than it must.
    *last_stop = wait_before - (jump_kmh > 0 ? 8 : 2);
    if (jump_kmh > 0 && !on_player_controls) *last_stop = std::min(*last_stop, std::max(*stop_at, front));
    return 0;
}

void Autopilot::fixed_update() {
    if (!planned_ || !car || !car->body()) return;
    vehicle::VehicleController& c = *car;
    const float dt = time().fixed_delta_time();
    if (!found_) find_obstacles();
    watch_obstacles(dt);
    track_station();

    const float kmh = c.forward_speed();
    const float v = std::max(kmh, 0.0f) / kKmh;

    // The speed it wants: the route's and the bend's here, and what it can still brake down to
    // for every point ahead.
    float wanted = speed_ahead(nullptr);
    const float line = line_offset(station_);
    const float half = plan_.stretch_at(station_).width / 2;
    const float wide = std::fabs(offset_ - line);
    // Running wide: ease off until the car is back on its line.
    if (wide > half - kHalfWidth - 0.5f) wanted = std::min(wanted, 30.0f);
    float stop_at = 0, last_stop = 0;
    const float road_kmh = wanted;
    wanted = obstacle_speed(road_kmh, kmh, &stop_at, &last_stop);
    bool back_up = false;
    if (wanted <= 0) {
        // Wait with a run-up before the movers; too close for one, stop short of them and back up.
        const float front = station_ + kFront;
        if (front > stop_at + 1 && std::fabs(kmh) < 2) backing_up_ = true;
        if (front <= stop_at) backing_up_ = false;
        const float room = std::max((front > stop_at ? last_stop : stop_at) - front, 0.0f);
        wanted = std::min(road_kmh, std::sqrt(2 * kBraking * 0.7f * room) * kKmh);
        if (room < 0.5f) wanted = 0;
        back_up = backing_up_;
    } else {
        backing_up_ = false;
    }
    target_kmh_ = wanted;

    // Steering: towards a point on the line ahead, further the faster it goes; nearer when wide.
    const float look = std::clamp(5 + 0.6f * v, 7.0f, 30.0f);
    const Vec3 aim = plan_.point(station_ + look, line_offset(station_ + look));
    const engine::Transform& t = c.object().transform();
    const Vec3 local = t.rotation().inverse().rotate(aim - t.position());
    float alpha = std::atan2(local.x, local.z);
    // The car goes where it slides, not where it points: aim its path, not its nose.
    const Vec3 moving = t.rotation().inverse().rotate(c.body()->velocity());
    if (v > 4 && moving.z > 0) alpha -= std::atan2(moving.x, moving.z);
    const float distance = std::max(std::sqrt(local.x * local.x + local.z * local.z), 1.0f);
    float wheel = std::atan(2 * kWheelbase * std::sin(alpha) / distance) * engine::kRadToDeg;
    // Damp the turn: steer against a yaw faster than the one the line asks for (the tail stepping out).
    const float yaw_wanted = 2 * v * std::sin(alpha) / distance;
    const float yaw = engine::dot(c.body()->angular_velocity(), t.up());
    wheel += kYawDamping * (yaw_wanted - yaw);
    // How far the car slides sideways: the angle between where it points and where it goes.
    const float slide = v > 3 && moving.z > 0 ? std::fabs(std::atan2(moving.x, moving.z)) * engine::kRadToDeg : 0.0f;
    // The lock the car allows at this speed.
    const float lock = c.preset().max_steer_angle *
                       engine::lerp(1.0f, c.preset().high_speed_steer, std::clamp(c.speed() / 200, 0.0f, 1.0f));
    float steer = std::clamp(wheel / std::max(lock, 1.0f), -1.0f, 1.0f);
    if (plan_.in_gap(station_)) steer = 0;

    // Pedals.
    float throttle = 0, brake = 0;
    const float error = wanted - kmh;
    if (wanted < 1 && kmh < 4) {
        // Waiting: no pedal, so the car holds itself without choosing reverse.
    } else if (error > 0) {
        throttle = std::clamp(error / 8, 0.2f, 1.0f);
        // Power off while the car slides or turns faster than it should, as a driver feels it.
        throttle *= std::clamp(1 - (slide - 3) / 6, 0.0f, 1.0f);
        throttle *= std::clamp(1 - (std::fabs(yaw - yaw_wanted) - 0.15f) / 0.3f, 0.0f, 1.0f);
    } else if (error < -3) {
        brake = std::clamp((-error - 3) / 12, 0.0f, 1.0f);
    }
    if (c.current_gear() < 0 && reversing_for_ <= 0 && !back_up) {
        // Back in a forward gear after backing out.
        throttle = 1;
        brake = 0;
    }

    if (back_up) {
        // Straight back, slowly: the brake pedal drives a car in reverse.
        throttle = 0;
        brake = kmh > -7 ? 0.6f : 0.0f;
        steer = 0;
        if (c.semi_automatic_gear && c.current_gear() >= 0 && !c.changing_gear()) c.change_gear(-1);
    } else if (reversing_for_ > 0) {
        // Stuck against something: back out for a moment, steering the other way.
        reversing_for_ -= dt;
        throttle = 0;
        brake = 1;
        steer = -steer;
        if (reversing_for_ <= 0 && c.semi_automatic_gear) c.change_gear(0);
    } else if (throttle > 0.5f && std::fabs(kmh) < 3) {
        stuck_for_ += dt;
        if (stuck_for_ > 1.5f) {
            stuck_for_ = 0;
            reversing_for_ = 1.5f;
            ++recoveries_;
            if (c.semi_automatic_gear) c.change_gear(-1);
        }
    } else {
        stuck_for_ = 0;
    }

    demand_ = {throttle, brake, steer, steer * lock};
    if (demand_only) return;
    if (hands) {
        hands(throttle, brake, steer);
        return;
    }
    c.throttle_input = throttle;
    c.brake_input = brake;
    c.steer_input = steer;
    c.handbrake_input = 0;
}

}  // namespace game
