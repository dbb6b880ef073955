/*
 * Seeds the generator and turns its raw 64-bit output into doubles, integers and yes/no draws.
 * They all advance one shared state through Next, so adding, removing or reordering a draw changes
 * what later draws return for the same seed.
 */
#include "Random.h"

namespace twinspot::content {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

std::uint64_t RotateLeft(std::uint64_t x, unsigned k) { return (x << k) | (x >> (64U - k)); }

}  // namespace

Random::Random(std::uint64_t seed) : Random(seed, 0) {}

Random::Random(std::uint64_t seed, std::uint64_t stream) {
    // Stream 0 leaves the seed as it is, which is what the one-argument constructor uses.
    std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ULL);
    for (auto& word : _state) {
        word = SplitMix(x);
    }
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(_state[1] * 5U, 7U) * 9U;
    const std::uint64_t t = _state[1] << 17U;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45U);
    return result;
}

// The top 53 bits fit a double exactly, so the result stays below 1.
double Random::Unit() { return static_cast<double>(Next() >> 11U) * 0x1.0p-53; }

double Random::Uniform(double low, double high) { return low + (high - low) * Unit(); }

int Random::Int(int low, int high) {
    // Returns without drawing, so the state does not advance.
    if (high <= low) {
        return low;
    }
    // Computed in 64 bits so that the full int range cannot overflow. For 3 to 7 the span is 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

bool Random::Chance(double probability) { return Unit() < probability; }

std::uint64_t Random::Derive() { return Next(); }

}  // namespace twinspot::content
