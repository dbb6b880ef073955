#pragma once

namespace twinspot {

class AdjustableUtcClock;
class ScriptCommandRegistry;

// The run-script command that plays through the game's days: "clock HOURS" moves the wall clock by
// HOURS (fractions and negative values allowed). Without a game it is skipped with a log line.
class ClockScriptCommands {
public:
    // The registry must not outlive this object.
    void Register(ScriptCommandRegistry& registry);
    void SetClock(AdjustableUtcClock* clock) { _clock = clock; }

private:
    AdjustableUtcClock* _clock = nullptr;
};

} // namespace twinspot
