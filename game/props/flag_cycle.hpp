#pragma once
// The routine poles and hammers share: `Move` stays as it is for 3 s, is cleared for 3 s, is set
// again, and the next cycle starts as a fresh routine of the same component.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/routine.hpp"

namespace game {

inline constexpr float kFlagCycleHalf = 3;

inline engine::Routine three_second_flag_cycle(engine::Component& owner, bool& move) {
    co_await engine::wait_seconds(kFlagCycleHalf);
    move = false;
    co_await engine::wait_seconds(kFlagCycleHalf);
    move = true;
    owner.start_routine(three_second_flag_cycle(owner, move));
}

}  // namespace game
