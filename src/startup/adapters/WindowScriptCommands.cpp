/*
 * Adds a command that opens a map window by firing its signal on the scene's bus. The parser
 * admits one known window name; the handler finds the scene, then its bus, then checks that
 * somebody listens. A missing scene or bus skips the step with a warning, while a missing listener
 * returns false with an error.
 */
#include "startup/adapters/WindowScriptCommands.h"

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "Script";
constexpr const char* SAVE_PROGRESS = "saveprogress";

// The handler fires the save-progress signal without looking at the name, so another name accepted
// here would need its own branch there.
bool ParseWindow(const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
    if (!arguments.Expect(1, "WINDOW", error)) {
        return false;
    }
    if (arguments[1] != SAVE_PROGRESS) {
        error = "unknown window '" + arguments[1] + "' (known: " + SAVE_PROGRESS + ")";
        return false;
    }
    command.text = arguments[1];
    return true;
}

} // namespace

void WindowScriptCommands::Register(ScriptCommandRegistry& registry) {
    registry.Add("open", {&ParseWindow, [this](const ScriptCommand& command, IScriptSteps& steps,
                                               const std::string& where, std::string& error) {
                              // Asked for on each run, not at registration, so a scene built after
                              // the command was added is still found.
                              Container* scene = _scene ? _scene() : nullptr;
                              const auto bus = scene != nullptr ? scene->TryResolve<SignalBus>() : nullptr;
                              if (!bus) {
                                  Log::Warning(LOG_TAG, where + ": no map scene; skipped");
                                  return true;
                              }
                              // Without this test the signal would reach nobody and the log line
                              // below would still claim an opened window.
                              if (bus->SubscriberCount<OpenSaveProgressWindowSignal>() == 0) {
                                  error = "nothing opens the " + command.text + " window in this build";
                                  return false;
                              }
                              bus->Fire(OpenSaveProgressWindowSignal{});
                              // One frame passes before the next command, which gives the window a
                              // chance to take part in a game update first.
                              steps.RunFrame();
                              Log::Info(LOG_TAG, where + ": opened the " + command.text + " window");
                              return true;
                          }});
}

} // namespace twinspot
