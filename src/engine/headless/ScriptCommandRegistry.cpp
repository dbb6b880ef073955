/*
 * Keeps the game's script commands by name, refusing built-in names and commands that lack a parse
 * or run function.
 */
#include "engine/headless/ScriptCommandRegistry.h"

#include "engine/headless/ScriptCommand.h"

namespace twinspot {

bool ScriptCommandRegistry::Add(const std::string& name, Command command) {
    if (IsBuiltInScriptCommand(name) || !command.parse || !command.run) {
        return false;
    }
    // emplace leaves an existing entry alone, so the first registration of a name wins.
    return _commands.emplace(name, std::move(command)).second;
}

const ScriptCommandRegistry::Command* ScriptCommandRegistry::Find(const std::string& name) const {
    const auto found = _commands.find(name);
    return found != _commands.end() ? &found->second : nullptr;
}

} // namespace twinspot
