#pragma once

#include <chrono>

#include "core/time/IClock.h"
#include "core/time/IUtcClock.h"

namespace twinspot {

// The game's wall clock: a base UTC clock moved by an offset that scripted runs set, forwards or back,
// to play through days in one run.
class AdjustableUtcClock final : public IUtcClock {
public:
    explicit AdjustableUtcClock(const IUtcClock& base) : _base(base) {}

    UtcTime UtcNow() const override { return _base.UtcNow() + _offset; }
    void Advance(std::chrono::system_clock::duration by) { _offset += by; }

private:
    const IUtcClock& _base;
    std::chrono::system_clock::duration _offset{};
};

// A UTC clock that starts at a given moment and runs with the frame clock's real time, so that a
// scripted run reads the same wall-clock moments every time it is played.
class FrameUtcClock final : public IUtcClock {
public:
    FrameUtcClock(const IClock& clock, UtcTime start) : _clock(clock), _start(start) {}

    UtcTime UtcNow() const override {
        return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(_clock.RealTime()));
    }

private:
    const IClock& _clock;
    UtcTime _start;
};

} // namespace twinspot
