// Saturating payments into the store's coin counts.
#include "game/saved_state/purse.hpp"

#include <limits>

#include "platform/engine/prefs/preference_store.hpp"

namespace game {

std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
    using limits = std::numeric_limits<std::int32_t>;
    // Tests before adding, because signed overflow is undefined. With a = 2147483600 and b = 100,
    // max - b is 2147483547, which is below a, so the result is max.
    if (b > 0 && a > limits::max() - b) return limits::max();
    if (b < 0 && a < limits::min() - b) return limits::min();
    return a + b;
}

std::int32_t pay_coins(engine::PreferenceStore& prefs, std::string_view key, std::int32_t coins) {
    const std::int32_t sum = saturating_add(prefs.get_int(key), coins);
    prefs.set_int(key, sum);
    return sum;
}

}  // namespace game
