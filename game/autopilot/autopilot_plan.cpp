// Looking up the stretch of road a station lies on.
#include "game/autopilot/autopilot_plan.hpp"

#include <algorithm>

namespace game {

const AutopilotPlan::Stretch& AutopilotPlan::stretch_at(float station) const {
    // A road with no stretches reads as one plain stretch of the default width.
    static const Stretch kNone{};
    if (road.empty()) return kNone;
    const auto it = std::upper_bound(road.begin(), road.end(), station,
                                     [](float s, const Stretch& st) { return s < st.station + st.length; });
    return it == road.end() ? road.back() : *it;
}

}  // namespace game
