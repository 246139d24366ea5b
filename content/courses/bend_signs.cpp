// Finding the sharp bends of a road and standing chevron boards along them.
#include "content/courses/bend_signs.hpp"

#include <algorithm>
#include <cmath>

#include "content/prefabs/prefab_library.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"

namespace content {

namespace {

constexpr float kStep = 5;
// Turning slower than this per step is straight road.
constexpr float kTurningPerStep = 1.5f;
// The first board stands this far before the turning starts; then one every so often.
constexpr float kLeadIn = 20;
constexpr float kSpacing = 14;
constexpr int kMostBoards = 6;

float turn_between(const RoadPath& road, float a, float b) {
    float d = road.heading(b) - road.heading(a);
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

}  // namespace

std::vector<SharpBend> find_sharp_bends(const RoadPath& road) {
    std::vector<SharpBend> out;
    const float end = road.length();
    float s = 0;
    while (s + kStep <= end) {
        const float ahead = std::min(end, s + kSharpWithin);
        const float turn = turn_between(road, s, ahead);
        if (std::fabs(turn) < kSharpDegrees) {
            s += kStep;
            continue;
        }
        const int dir = turn > 0 ? 1 : -1;
        // The turning starts at the first step that turns this way, and ends at the first that does not.
        float entry = s;
        while (entry < ahead && turn_between(road, entry, entry + kStep) * static_cast<float>(dir) < kTurningPerStep)
            entry += kStep;
        float exit = entry;
        while (exit + kStep <= end &&
               turn_between(road, exit, exit + kStep) * static_cast<float>(dir) >= kTurningPerStep)
            exit += kStep;
        out.push_back({entry, std::max(exit, entry + kStep), dir});
        s = exit + kStep;
    }
    return out;
}

namespace {

// One board: a post, a yellow face and a black chevron pointing the way the road turns.
void board(BuildContext& ctx, engine::Object& parent, engine::Vec3 at, float heading, int dir) {
    engine::Object& sign = ctx.world.create_object("Chevron", &parent);
    sign.transform().set_local_position(at);
    sign.transform().set_local_euler_angles({0, heading, 0});
    prefab::part(ctx, sign, "Post", {0, 0.8f, 0.08f}, prefab::box(ctx.library, {0.12f, 1.6f, 0.12f}), "steel");
    prefab::part(ctx, sign, "Face", {0, 2.0f, 0}, prefab::box(ctx.library, {1.7f, 1.2f, 0.08f}), "paint_yellow");
    const float d = static_cast<float>(dir);
    for (int half = 0; half < 2; ++half) {
        const float up = half == 0 ? 1.0f : -1.0f;
        engine::Object& bar = prefab::part(ctx, sign, "Bar", {0, 2.0f + 0.22f * up, -0.05f},
                                           prefab::box(ctx.library, {0.24f, 0.66f, 0.04f}), "paint_black");
        bar.transform().set_local_euler_angles({0, 0, 45 * up * d});
    }
}

}  // namespace

void place_bend_signs(BuildContext& ctx) {
    const RoadPath& road = ctx.road;
    const std::vector<SharpBend> bends = find_sharp_bends(road);
    if (bends.empty()) return;
    engine::Object& holder = ctx.world.create_object("Bend_Signs", &ctx.course);
    for (const SharpBend& b : bends) {
        int boards = 0;
        for (float s = std::max(0.0f, b.entry - kLeadIn); s <= b.exit && boards < kMostBoards; s += kSpacing) {
            if (road.in_gap(s)) continue;
            const RoadSegment& seg = road.segment_at(s);
            // Outside the bend: left of a right turn, right of a left one, just past the verge.
            const float side = static_cast<float>(-b.direction) * (seg.width / 2 + seg.verge + 1.2f);
            board(ctx, holder, road.point(s, side, 0), road.heading(s), b.direction);
            ++boards;
        }
    }
}

}  // namespace content
