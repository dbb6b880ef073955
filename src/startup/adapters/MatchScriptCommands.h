#pragma once

#include <string>

namespace twinspot {

class IPictureProbe;
class IScriptSteps;
class ScriptCommandRegistry;
struct ScriptCommand;

// The run-script commands of a match. "tapdiff K" taps the centre of difference K on the first image,
// "tapmiss" a point of the first image clear of every difference; each first waits, up to
// PICTURE_WAIT_SECONDS of game time, until a picture is being played. A command that finds no picture,
// or no such place on it, is skipped with a log line. The match screen registers its probe while it exists.
class MatchScriptCommands {
public:
    static constexpr double PICTURE_WAIT_SECONDS = 60.0;

    // Adds tapdiff and tapmiss; the registry must not outlive this object.
    void Register(ScriptCommandRegistry& registry);

    // Set by a game whose probe comes once its match screen is built, so that a script that asks for a
    // picture before then waits for it instead of giving up at once.
    void SetProbeExpected(bool expected) { _probeExpected = expected; }
    void SetProbe(IPictureProbe* probe) { _probe = probe; }
    // Forgets the probe if it is the registered one.
    void ClearProbe(const IPictureProbe* probe);
    // Whether a probe is registered and says a picture takes taps now.
    bool IsPicturePlaying() const;

private:
    bool TapDifference(const ScriptCommand& command, IScriptSteps& steps, const std::string& where);
    bool TapMiss(IScriptSteps& steps, const std::string& where);
    // Waits until the probe says a picture is played; false when none comes in time or none is expected.
    bool WaitForPicture(IScriptSteps& steps) const;

    IPictureProbe* _probe = nullptr;
    bool _probeExpected = false;
};

} // namespace twinspot
