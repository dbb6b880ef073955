#pragma once

#include <string>
#include <vector>

#include "engine/frame/KeyCode.h"

namespace twinspot {

// One line of a run script (one command per line, '#' starts a comment). Positions are image
// coordinates: window pixels from the top-left corner.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Press, Move, Release, Click, Pinch, Key, TapDiff, TapMiss, Screenshot, Quit };

    Kind kind = Kind::Frames;
    double number = 0.0; // seconds, frames, pinch delta or difference number
    float x = 0.0f;
    float y = 0.0f;
    std::string text; // node or anchor name, screenshot file
    KeyCode key = KeyCode::None;
    int line = 0;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Reads a script. On the first bad line returns false with "FILE:LINE: what is wrong" in error.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error);
// Reads a script file; a file that cannot be read is an error too.
bool LoadScript(const std::string& path, Script& out, std::string& error);

} // namespace twinspot
