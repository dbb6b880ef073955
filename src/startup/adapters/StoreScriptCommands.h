#pragma once

#include <memory>

namespace twinspot {

class ScriptCommandRegistry;
class TestStore;

// The run-script command of the desktop store: "store OUTCOME" sets what the store's Buy does from then
// on ("success", "cancel", "failure", "pending" or "silent"). Without a store (no game, or before the
// main scene) the command is skipped with a log line.
class StoreScriptCommands {
public:
    // Adds the command; the registry must not outlive this object.
    void Register(ScriptCommandRegistry& registry);
    void SetStore(std::weak_ptr<TestStore> store) { _store = std::move(store); }

private:
    std::weak_ptr<TestStore> _store;
};

} // namespace twinspot
