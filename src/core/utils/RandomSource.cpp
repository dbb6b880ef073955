/*
 * Implements the generator over four 64-bit state words. Every draw goes through NextUInt64, which
 * advances that state, so the number and order of calls decide all later results. Floats take one
 * raw draw each, while bounded integers may take several because NextBelow retries.
 */
#include "core/utils/RandomSource.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>

namespace twinspot {
namespace {

// Advances the caller's state by a fixed step and returns a scrambled copy, so repeated calls on
// one state give distinct words.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// 2^24 - 1: Value() maps 24 random bits onto [0, 1] so that both 0 and 1 can come out.
constexpr float VALUE_STEPS = 16777215.0f;

} // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    // Expanding the seed this way means that even seed 0 cannot leave all four words zero, a state
    // the generator could never get out of.
    for (auto& word : _state) {
        word = SplitMix64(mix);
    }
}

std::uint64_t RandomSource::NextUInt64() {
    const std::uint64_t result = std::rotl(_state[1] * 5, 7) * 9;
    // t has to be saved here, since _state[1] is overwritten before t is mixed into _state[2].
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = std::rotl(_state[3], 45);
    return result;
}

std::uint64_t RandomSource::NextBelow(std::uint64_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Reject the lowest (2^64 mod bound) values so that every remainder is equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = NextUInt64();
        // For bound 10 the threshold is 2^64 mod 10 = 6, so raw values 0 to 5 are drawn again.
        if (x >= threshold) {
            return x % bound;
        }
    }
}

// Dropping 11 bits leaves 53, which a double holds exactly, so the largest result is 1 - 2^-53 and
// never 1.
double RandomSource::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

int RandomSource::Next(int n) {
    if (n <= 0) {
        return 0;
    }
    return static_cast<int>(NextBelow(static_cast<std::uint64_t>(n)));
}

// The top 24 bits fit a float exactly, and the largest value divided by VALUE_STEPS is exactly 1.
float RandomSource::Value() { return static_cast<float>(NextUInt64() >> 40) / VALUE_STEPS; }

float RandomSource::Range(float min, float max) {
    const double v = static_cast<double>(Value());
    // Working in double keeps max - min from overflowing a float; the clamp then holds the rounded
    // result within the bounds, whichever is larger.
    const auto result = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * v);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

int RandomSource::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    // The span is computed in 64 bits: max - min may not fit an int.
    if (min < max) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextBelow(span)));
    }
    // Reversed bounds count downwards from min: Range(5, 2) has a span of 3 and gives 5, 4 or 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(NextBelow(span)));
}

std::uint64_t RandomSource::TimeBasedSeed() {
    static std::atomic<std::uint64_t> counter{0};
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter term keeps seeds different even when two calls read the same clock values.
    std::uint64_t mix = wall ^ std::rotl(steady, 32) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
    return SplitMix64(mix);
}

} // namespace twinspot
