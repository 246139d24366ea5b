// The world's seeded random source.
#include "platform/engine/core/random.hpp"

namespace engine {

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Rejection sampling keeps the draw uniform and the same on every standard library.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do {
        v = gen_();
    } while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(v % span));
}

float Random::range(float min, float max) {
    double unit = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
