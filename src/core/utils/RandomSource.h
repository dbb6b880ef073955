#pragma once

#include <array>
#include <cstdint>

namespace twinspot {

// A seedable pseudo-random generator (xoshiro256**, seeded through splitmix64). The same seed gives the
// same sequence on every platform: the mappings to floats and bounded integers are our own, not the
// standard library's distributions, whose results differ between implementations.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t NextUInt64();
    // Uniform in [0, bound); 0 when bound is 0. Unbiased.
    std::uint64_t NextBelow(std::uint64_t bound);

    // Uniform double in [0, 1).
    double NextDouble();
    // Uniform integer in [0, n); 0 when n <= 0.
    int Next(int n);

    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform float between min and max, both ends included (either order).
    float Range(float min, float max);
    // Uniform integer in [min, max), max excluded; min when min equals max (drawing nothing);
    // in (max, min] when max is below min.
    int Range(int min, int max);

    friend bool operator==(const RandomSource&, const RandomSource&) = default;

    // A seed taken from the wall clock and a process counter: differs between calls and runs.
    static std::uint64_t TimeBasedSeed();

private:
    std::array<std::uint64_t, 4> _state{};
};

} // namespace twinspot
