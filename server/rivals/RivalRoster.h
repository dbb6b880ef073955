#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace twinspot::server {

struct RivalPlayer {
    std::int64_t Id = 0;
    std::string DisplayName;
    std::uint64_t Seed = 0;
};

// Seeded rival accounts: the same seed always gives the same players, names and growth. A rival's "Tournament"
// value in a period is the sum of the points of the matches it has played by then; its matches fall at fixed
// pseudo-random moments of the period, so values grow through the period and the standings move.
class RivalRoster {
public:
    RivalRoster(std::uint64_t seed, int count);

    const std::vector<RivalPlayer>& Players() const { return _players; }

    // The rival's value at `now` in the period [periodStart, periodStart + periodLength) of the given version.
    static std::int64_t ValueAt(const RivalPlayer& rival, std::int64_t version, std::int64_t periodStart,
                                std::int64_t periodLength, std::int64_t now);

    // A deterministic 64-bit mix (splitmix64).
    static std::uint64_t Mix(std::uint64_t value);

private:
    std::vector<RivalPlayer> _players;
};

} // namespace twinspot::server
