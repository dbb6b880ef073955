/*
 * Take refills a key's bucket for the time since its last call, then spends a token or answers the
 * wait. Prune takes no lock itself and relies on Take holding it.
 */
#include "security/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace twinspot::server {

namespace {
constexpr std::size_t PRUNE_ABOVE = 100'000;
}

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
    const std::lock_guard lock(_mutex);
    if (_buckets.size() > PRUNE_ABOVE) {
        Prune(now);
    }
    auto [found, inserted] = _buckets.try_emplace(key, Bucket{_burst, now});
    auto& bucket = found->second;
    if (!inserted) {
        const double elapsed = std::chrono::duration<double>(now - bucket.Updated).count();
        // A `now` before the last update counts as zero elapsed time, so it never removes tokens.
        bucket.Tokens = std::min(_burst, bucket.Tokens + std::max(0.0, elapsed) * _perSecond);
        bucket.Updated = now;
    }
    if (bucket.Tokens >= 1.0) {
        bucket.Tokens -= 1.0;
        return 0;
    }
    if (_perSecond <= 0) {
        return 3600;
    }
    // With 0.25 tokens left and 0.5 refilled a second, 0.75 / 0.5 = 1.5 rounds up to 2.
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.Tokens) / _perSecond)));
}

void RateLimiter::Prune(Clock::time_point now) {
    // Buckets that have refilled completely carry no information.
    std::erase_if(_buckets, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.Updated).count();
        return entry.second.Tokens + elapsed * _perSecond >= _burst;
    });
}

} // namespace twinspot::server
