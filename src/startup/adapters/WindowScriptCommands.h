#pragma once

#include <functional>

namespace twinspot {

class Container;
class ScriptCommandRegistry;

// The run-script command "open WINDOW" raises the signal that opens a window of the map whose own entry is
// on a screen of its own (the settings): "saveprogress" opens the save-progress window. A window that
// nothing opens in this build stops the script with the reason.
class WindowScriptCommands {
public:
    using SceneContainer = std::function<Container*()>;

    // The registry must not outlive this object.
    void Register(ScriptCommandRegistry& registry);
    // Where the map scene's signal bus is found; null or answering null: the command is skipped.
    void SetSceneContainer(SceneContainer source) { _scene = std::move(source); }

private:
    SceneContainer _scene;
};

} // namespace twinspot
