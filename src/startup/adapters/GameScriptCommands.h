#pragma once

namespace twinspot {

class AdjustableUtcClock;
class ScriptCommandRegistry;
class SignalBus;

// Run-script commands that play through the game's days and its advertisement: "clock HOURS" moves
// the wall clock by HOURS (fractions and negative values allowed); "requestad" asks for a rewarded
// video as the map's advertisement button does. Without a game they are skipped with a log line.
class GameScriptCommands {
public:
    // The registry must not outlive this object.
    void Register(ScriptCommandRegistry& registry);
    void SetClock(AdjustableUtcClock* clock) { _clock = clock; }
    void SetSignalBus(SignalBus* bus) { _bus = bus; }

private:
    AdjustableUtcClock* _clock = nullptr;
    SignalBus* _bus = nullptr;
};

} // namespace twinspot
