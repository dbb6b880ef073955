/*
 * Adds a script command that shifts the adjustable clock. The parser stores the hours in the
 * command, and the handler applies them when the command runs.
 */
#include "startup/adapters/ClockScriptCommands.h"

#include <chrono>
#include <sstream>

#include "core/log/Log.h"
#include "core/time/AdjustableUtcClock.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "Script";

bool ParseHours(const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
    // The argument count is checked first, so the number is read just when one argument is there.
    return arguments.Expect(1, "HOURS", error) && arguments.Number(1, command.number, "a number of hours", error);
}

} // namespace

void ClockScriptCommands::Register(ScriptCommandRegistry& registry) {
    // The handler reads the clock through this at run time, so SetClock may be called after
    // Register.
    registry.Add("clock", {&ParseHours, [this](const ScriptCommand& command, IScriptSteps&, const std::string& where,
                                               std::string&) {
                               if (_clock == nullptr) {
                                   Log::Warning(LOG_TAG, where + ": no game clock; skipped");
                                   return true;
                               }
                               // Fractions survive until the cast: 1.5 hours becomes 5400 seconds
                               // in the system clock's ticks.
                               _clock->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double, std::ratio<3600>>(command.number)));
                               std::ostringstream moved;
                               moved << where << ": the clock moved by " << command.number << " hours";
                               Log::Info(LOG_TAG, moved.str());
                               return true;
                           }});
}

} // namespace twinspot
