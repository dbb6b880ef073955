#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/frame/KeyCode.h"

namespace twinspot {

class ScriptCommandRegistry;

// One line of a run script (one command per line, '#' starts a comment). Positions are image
// coordinates: window pixels from the top-left corner. A line of a command that the game registered
// is Registered, with the command's name; its arguments are in the other fields as it read them.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Click,
        Pinch,
        Wheel,
        Key,
        Screenshot,
        Dump,
        ClickText,
        Quit,
        Registered
    };

    Kind kind = Kind::Frames;
    double number = 0.0; // seconds, frames, pinch delta or wheel notches
    float x = 0.0f;
    float y = 0.0f;
    std::string text; // node or anchor name, screenshot or dump file, shown text
    KeyCode key = KeyCode::None;
    std::string name; // a registered command's name
    int line = 0;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Whether the language itself has a command of that name.
bool IsBuiltInScriptCommand(std::string_view name);

// Reads a script; a name that is no command of the language is looked up among `commands` (when given).
// On the first bad line returns false with "FILE:LINE: what is wrong" in error.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error,
                 const ScriptCommandRegistry* commands = nullptr);
// Reads a script file; a file that cannot be read is an error too.
bool LoadScript(const std::string& path, Script& out, std::string& error,
                const ScriptCommandRegistry* commands = nullptr);

} // namespace twinspot
