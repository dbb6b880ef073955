/*
 * Registers two script commands, one moving the adjustable clock and one firing an ad request on
 * the signal bus. Parsers check the arguments beforehand; handlers look at the clock or bus when
 * they run, so either may be set or cleared after registration.
 */
#include "startup/adapters/GameScriptCommands.h"

#include <chrono>
#include <sstream>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/time/AdjustableUtcClock.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "Script";

bool ParseHours(const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
    // The count check comes first and stops the evaluation, so the number is not read from a
    // missing argument.
    if (!arguments.Expect(1, "HOURS", error) || !arguments.Number(1, command.number, "a number of hours", error)) {
        return false;
    }
    return true;
}

// The command is left untouched, as there is nothing to store.
bool ParseNothing(const ScriptArguments& arguments, ScriptCommand&, std::string& error) {
    return arguments.Expect(0, "no arguments", error);
}

} // namespace

void GameScriptCommands::Register(ScriptCommandRegistry& registry) {
    registry.Add("clock", {&ParseHours, [this](const ScriptCommand& command, IScriptSteps&, const std::string& where,
                                               std::string&) {
                               if (_clock == nullptr) {
                                   Log::Warning(LOG_TAG, where + ": no game clock; skipped");
                                   // A skipped command still returns true and leaves the error
                                   // text alone, so it is not reported as a failure.
                                   return true;
                               }
                               // The sign is kept: -0.5 hours moves the clock by -1800 seconds.
                               _clock->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double, std::ratio<3600>>(command.number)));
                               std::ostringstream moved;
                               moved << where << ": the clock moved by " << command.number << " hours";
                               Log::Info(LOG_TAG, moved.str());
                               return true;
                           }});
    registry.Add("requestad", {&ParseNothing, [this](const ScriptCommand&, IScriptSteps&, const std::string& where,
                                                     std::string&) {
                                   // A bus alone is not enough: the signal must be declared on it,
                                   // which the application-wide setup in ProjectContextInstaller
                                   // does not do.
                                   if (_bus == nullptr || !_bus->IsDeclared<RequestAdSignal>()) {
                                       Log::Warning(LOG_TAG, where + ": no game to ask for an ad; skipped");
                                       return true;
                                   }
                                   _bus->Fire(RequestAdSignal{});
                                   return true;
                               }});
}

} // namespace twinspot
