#pragma once

#include <chrono>

namespace twinspot {

using UtcTime = std::chrono::system_clock::time_point;

// Wall-clock time in UTC, for persisted and compared times (energy, daily rewards, tournament periods).
class IUtcClock {
public:
    virtual ~IUtcClock() = default;
    virtual UtcTime UtcNow() const = 0;
};

class SystemUtcClock final : public IUtcClock {
public:
    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
};

// A UTC clock that tests set and move by hand, backwards included.
class ManualUtcClock final : public IUtcClock {
public:
    explicit ManualUtcClock(UtcTime now = {}) : _now(now) {}
    UtcTime UtcNow() const override { return _now; }
    void Set(UtcTime now) { _now = now; }
    void Advance(std::chrono::system_clock::duration by) { _now += by; }

private:
    UtcTime _now;
};

} // namespace twinspot
