#pragma once
// Chevron boards before and along the sharp bends of a course, found from the road's own
// curvature so every course gets them without a line in its file: a bend is sharp where the road
// turns by at least `kSharpDegrees` within `kSharpWithin` metres. The boards stand beyond the
// verge on the outside of the bend, face the oncoming car and point the way the road turns; they
// have no collider, so a car that runs wide is not stopped by one.

#include <vector>

#include "content/courses/road_path.hpp"

namespace content {

struct BuildContext;

struct SharpBend {
    float entry = 0;    // station where the turning starts, metres
    float exit = 0;     // station where it ends
    int direction = 1;  // +1 turns right, -1 left
};

inline constexpr float kSharpDegrees = 40;
inline constexpr float kSharpWithin = 50;

// The sharp bends of a road, in order along it.
std::vector<SharpBend> find_sharp_bends(const RoadPath& road);

// Puts the boards of every sharp bend under the object "Bend_Signs" of the course.
void place_bend_signs(BuildContext& ctx);

}  // namespace content
