#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/utils/Vector2.h"
#include "engine/headless/ScriptArguments.h"

namespace twinspot {

struct ScriptCommand;

// What a registered command may do while it runs: run frames and tap, as the built-in commands do.
class IScriptSteps {
public:
    virtual ~IScriptSteps() = default;
    // One fixed 1/60 s frame.
    virtual void RunFrame() = 0;
    // Press, a frame, release, a frame, at a screen point (pixels, origin bottom-left, y up).
    virtual void Tap(Vector2 screen) = 0;
};

// The commands a game adds to the run-script language, by name. A command reads its arguments into the
// parsed line (number, x, y, text) when the script is parsed, and runs through the runner's steps.
class ScriptCommandRegistry {
public:
    // False with the reason (without file and line) for a bad line.
    using Parse = std::function<bool(const ScriptArguments& arguments, ScriptCommand& command, std::string& error)>;
    // `where` is "FILE:LINE" for messages. False with the reason stops the script.
    using Run = std::function<bool(const ScriptCommand& command, IScriptSteps& steps, const std::string& where,
                                   std::string& error)>;
    struct Command {
        Parse parse;
        Run run;
    };

    // False (and nothing added) for a name of the language's own commands or one already added.
    bool Add(const std::string& name, Command command);
    // The command of that name, or nullptr.
    const Command* Find(const std::string& name) const;

private:
    std::map<std::string, Command, std::less<>> _commands;
};

} // namespace twinspot
