#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace twinspot::server {

// Token buckets per key (a client address, a session): `burst` calls at once, refilled at `perMinute`. Runs on the
// monotonic clock, so moving the business clock neither throttles nor frees anybody. Buckets live in memory: each
// process limits on its own, and a lost bucket only forgives a little.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perMinute, double burst) : _perSecond(perMinute / 60.0), _burst(burst) {}

    // 0 when the call may go ahead (and is counted); otherwise the whole seconds to wait before retrying.
    int Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double Tokens = 0;
        Clock::time_point Updated;
    };

    void Prune(Clock::time_point now);

    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

} // namespace twinspot::server
