#pragma once
// Uniform random numbers; seedable so tests and headless runs repeat exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform integer in [min, max_exclusive); gives min when the range is empty.
    int range(int min, int max_exclusive);
    // Uniform float in [min, max].
    float range(float min, float max);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
