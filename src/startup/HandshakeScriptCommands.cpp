/*
 * Adds the waitfile command to a registry as a pair of functions: ParsePath puts the path in
 * command.text, and WaitFile reads it back when the step runs and polls for the file.
 */
#include "startup/HandshakeScriptCommands.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/log/Log.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"

namespace twinspot::HandshakeScriptCommands {
namespace {

// Between two looks at the file, so that a wait does not spin a core at full speed.
constexpr auto POLL_PAUSE = std::chrono::milliseconds(5);

bool ParsePath(const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
    if (!arguments.Expect(1, "PATH", error)) {
        return false;
    }
    command.text = arguments[1];
    return true;
}

bool WaitFile(const ScriptCommand& command, IScriptSteps& steps, const std::string& where, std::string& error) {
    // A steady clock keeps the limit at 60 real seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(WAIT_FILE_SECONDS);
    std::error_code ignored;
    // The file is looked for before the deadline is checked, so one that already exists passes
    // without running a frame; a lookup error counts as not there yet.
    while (!std::filesystem::exists(command.text, ignored)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            error = where + ": no file " + command.text + " within " + std::to_string(static_cast<int>(WAIT_FILE_SECONDS)) +
                    " seconds";
            return false;
        }
        steps.RunFrame();
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    Log::Info("Script", "waitfile " + command.text + " found");
    return true;
}

} // namespace

void Register(ScriptCommandRegistry& registry) { registry.Add("waitfile", {&ParsePath, &WaitFile}); }

} // namespace twinspot::HandshakeScriptCommands
