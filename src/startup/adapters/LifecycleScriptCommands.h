#pragma once

namespace twinspot {

class Application;
class ScriptCommandRegistry;

// The run-script commands that send the game to the background and back, as hiding and showing its window
// does: "pause" and "resume".
namespace LifecycleScriptCommands {

// The registry must not outlive the application.
void Register(ScriptCommandRegistry& registry, Application& application);

} // namespace LifecycleScriptCommands
} // namespace twinspot
