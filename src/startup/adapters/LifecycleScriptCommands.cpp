/*
 * Adds two script commands that call straight into the application. The parser accepts them only
 * without arguments and leaves the command record untouched, so the handlers have nothing to read
 * from it. Each handler logs its script position, makes its one call and returns true, which
 * counts the step as done.
 */
#include "startup/adapters/LifecycleScriptCommands.h"

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"

namespace twinspot::LifecycleScriptCommands {
namespace {

bool ParseNothing(const ScriptArguments& arguments, ScriptCommand&, std::string& error) {
    return arguments.Expect(0, "no arguments", error);
}

} // namespace

void Register(ScriptCommandRegistry& registry, Application& application) {
    // The handler keeps a reference to the application, not a copy, so it acts on the live object
    // whenever the script reaches the step.
    registry.Add("pause", {&ParseNothing, [&application](const ScriptCommand&, IScriptSteps&, const std::string& where,
                                                         std::string&) {
                               Log::Info("Script", where + ": the game goes to the background");
                               application.Pause();
                               return true;
                           }});
    registry.Add("resume", {&ParseNothing, [&application](const ScriptCommand&, IScriptSteps&, const std::string& where,
                                                          std::string&) {
                                Log::Info("Script", where + ": the game comes back");
                                application.Resume();
                                return true;
                            }});
}

} // namespace twinspot::LifecycleScriptCommands
