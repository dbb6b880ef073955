/*
 * Turns two script commands into taps on the picture being played. Parsing checks the arguments;
 * the handler then runs game frames until the registered probe reports a playing picture, asks it
 * for a position and taps there. The probe is a borrowed pointer that may be set or cleared while
 * those frames run, so it is read afresh on every pass. A command that finds no picture or no
 * position still returns true, so the script goes on.
 */
#include "startup/adapters/MatchScriptCommands.h"

#include <cmath>

#include "core/log/Log.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "engine/headless/ScriptRunner.h"
#include "startup/adapters/IPictureProbe.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "Script";

bool ParseDifference(const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
    double number = 0.0;
    if (!arguments.Expect(1, "K", error) || !arguments.Number(1, number, "a difference number", error)) {
        return false;
    }
    // 2.5 floors to 2 and is refused, while 3 passes. Whether the picture has that difference is
    // settled only when the command runs.
    if (number != std::floor(number)) {
        error = "tapdiff expects a whole difference number";
        return false;
    }
    command.number = number;
    return true;
}

bool ParseNothing(const ScriptArguments& arguments, ScriptCommand&, std::string& error) {
    return arguments.Expect(0, "no arguments", error);
}

} // namespace

void MatchScriptCommands::Register(ScriptCommandRegistry& registry) {
    registry.Add("tapdiff", {&ParseDifference, [this](const ScriptCommand& command, IScriptSteps& steps,
                                                      const std::string& where, std::string&) {
                                 return TapDifference(command, steps, where);
                             }});
    registry.Add("tapmiss", {&ParseNothing, [this](const ScriptCommand&, IScriptSteps& steps, const std::string& where,
                                                   std::string&) { return TapMiss(steps, where); }});
}

// The comparison matters when a new screen registers its probe before the old one is disposed: the
// old screen's late call then leaves the new probe in place.
void MatchScriptCommands::ClearProbe(const IPictureProbe* probe) {
    if (_probe == probe) {
        _probe = nullptr;
    }
}

bool MatchScriptCommands::IsPicturePlaying() const { return _probe != nullptr && _probe->IsPicturePlaying(); }

bool MatchScriptCommands::WaitForPicture(IScriptSteps& steps) const {
    // The limit is a count of script frames, not wall-clock time. At 60 frames a second, for
    // example, it would be 3600.
    const long limit = std::lround(PICTURE_WAIT_SECONDS * ScriptRunner::FRAMES_PER_SECOND);
    for (long i = 0; i <= limit; ++i) {
        // Tested before a frame is run, so a picture that is already playing is tapped without
        // delay.
        if (IsPicturePlaying()) {
            return true;
        }
        // With no probe and none expected, further frames are not worth running. A registered
        // probe that says no, or an expected one, keeps the wait going.
        if (_probe == nullptr && !_probeExpected) {
            return false;
        }
        steps.RunFrame();
    }
    return false;
}

bool MatchScriptCommands::TapDifference(const ScriptCommand& command, IScriptSteps& steps, const std::string& where) {
    if (!WaitForPicture(steps)) {
        Log::Warning(LOG_TAG, where + ": no picture is being played; skipped");
        return true;
    }
    const auto number = static_cast<int>(command.number);
    // A successful wait means the probe was set at its last check, and no frame has run since, so
    // the pointer can be used without another test.
    const auto centre = _probe->DifferenceCentre(number);
    if (!centre) {
        Log::Info(LOG_TAG, where + ": the picture has no difference " + std::to_string(static_cast<long>(command.number)) +
                               "; skipped");
        return true;
    }
    steps.Tap(*centre);
    return true;
}

bool MatchScriptCommands::TapMiss(IScriptSteps& steps, const std::string& where) {
    if (!WaitForPicture(steps)) {
        Log::Warning(LOG_TAG, where + ": no picture is being played; skipped");
        return true;
    }
    // As in TapDifference, the probe is known to be set here because the wait has just succeeded.
    const auto miss = _probe->MissPosition();
    if (!miss) {
        Log::Info(LOG_TAG, where + ": no place outside the differences; skipped");
        return true;
    }
    steps.Tap(*miss);
    return true;
}

} // namespace twinspot
