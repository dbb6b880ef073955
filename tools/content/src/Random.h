#pragma once

#include <cstdint>
#include <vector>

namespace twinspot::content {

// Small deterministic generator (xoshiro256**, seeded through splitmix64). Every picture owns
// its own stream derived from the catalogue seed and the picture number, so results do not
// depend on how the pictures are spread over threads.
class Random {
public:
    explicit Random(std::uint64_t seed);
    Random(std::uint64_t seed, std::uint64_t stream);

    std::uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [low, high).
    double Uniform(double low, double high);
    // Uniform integer in [low, high], both inclusive.
    int Int(int low, int high);
    bool Chance(double probability);
    // A new generator whose stream is derived from this one; used to give each object its own details.
    std::uint64_t Derive();

    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
    }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(Int(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t _state[4];
};

}  // namespace twinspot::content
