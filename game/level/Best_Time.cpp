// Reading and updating a level's best time and stars.
#include "game/level/Best_Time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace game {

std::string Best_Time::key(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}

Best_Time Best_Time::of(const engine::PreferenceStore& prefs, int level) {
    Best_Time b;
    const float s = prefs.get_float(key(keys::BEST_TIME_, level));
    // A damaged or negative value reads as never finished.
    b.seconds = std::isfinite(s) && s > 0 ? s : 0;
    b.stars = b.finished() ? std::clamp(prefs.get_int(key(keys::BEST_STARS_, level)), 0, 3) : 0;
    return b;
}

Best_Time::Finish Best_Time::record(engine::PreferenceStore& prefs, int level, float seconds, const Star_Times& times) {
    Finish f;
    f.seconds = seconds;
    f.stars = times.stars_for(seconds);
    f.before = of(prefs, level);
    f.after = f.before;
    f.new_best = !f.before.finished() || seconds < f.before.seconds;
    if (f.new_best) {
        f.after.seconds = seconds;
        prefs.set_float(key(keys::BEST_TIME_, level), seconds);
    }
    if (f.stars > f.after.stars) {
        f.after.stars = f.stars;
        prefs.set_int(key(keys::BEST_STARS_, level), f.stars);
    }
    return f;
}

std::string Best_Time::text(float seconds) {
    // A thousandth of a hundredth below the next hundredth still reads as this one: float rounding of
    // times like 48.27 must not show 48.28.
    const long hundredths = std::max(0L, static_cast<long>(std::ceil(static_cast<double>(seconds) * 100 - 1e-3)));
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return out;
}

}  // namespace game
