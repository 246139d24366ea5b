#pragma once
// A level's best run as the preference store keeps it ("BEST_TIME_n", "BEST_STARS_n"), and what a
// finish does to it:
// - A finish counts the seconds the level was driven: the clock's own seconds, so a pause, the
//   failed screen and the moments after the goal cost nothing, and a finish after a continue counts
//   every second driven before and after it (not the time left, which a continue tops up).
// - A finish faster than the best, or the first finish, is a new best: it replaces the time (and
//   the ghost, see Level_Run). An equal or slower finish changes nothing.
// - The stars kept are the most any finish earned, so a later change of a course's star times
//   never takes a star away.

#include <string>
#include <string_view>

#include "game/level/Level_Stars.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

class Best_Time {
public:
    // Seconds of the fastest finish, 0 when the level was never finished; the most stars, 0 to 3.
    float seconds = 0;
    int stars = 0;

    bool finished() const { return seconds > 0; }

    static Best_Time of(const engine::PreferenceStore& prefs, int level);

    struct Finish;
    // Records a finish of `level` in `seconds` and says what it earned and changed.
    static Finish record(engine::PreferenceStore& prefs, int level, float seconds, const Star_Times& times);

    // "BEST_TIME_" and 3 give "BEST_TIME_3".
    static std::string key(std::string_view prefix, int level);
    // Minutes, seconds and hundredths: 62.345 s reads "1:02.35". Rounded up, so a time shown at or
    // under a star time has earned its stars.
    static std::string text(float seconds);
};

struct Best_Time::Finish {
    float seconds = 0;  // this run's
    int stars = 0;      // this run's, 1 to 3
    bool new_best = false;
    Best_Time before, after;
};

}  // namespace game
