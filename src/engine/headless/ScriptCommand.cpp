/*
 * Turns the text of a run script into a list of typed commands. LoadScript reads the file and
 * hands its text to ParseScript, which cuts comments, splits each line into words and lets
 * ParseLine choose the command by the first word and check its arguments. Built-in verbs are tried
 * before the registry. The first bad line ends the parse: ParseLine gives the bare reason, and
 * ParseScript puts the file and line before it.
 */
#include "engine/headless/ScriptCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/headless/ScriptArguments.h"
#include "engine/headless/ScriptCommandRegistry.h"

namespace twinspot {
namespace {

// Keep this in step with the verbs in ParseLine: the registry refuses these names, and a verb
// missing here could be registered but would never be reached.
constexpr std::array<std::string_view, 14> BUILT_IN{"wait", "frames", "tap", "press", "move",
                                                    "release", "click", "pinch", "wheel", "key",
                                                    "screenshot", "dump", "clicktext", "quit"};

bool ParseLine(const ScriptArguments& r, ScriptCommand& c, std::string& error,
               const ScriptCommandRegistry* commands) {
    using Kind = ScriptCommand::Kind;
    const std::string& verb = r.Name();
    double a = 0.0;
    double b = 0.0;
    // Shared by the four pointer verbs; the command is filled in only after both numbers have
    // passed, and the kind tells them apart.
    auto position = [&](Kind kind) {
        if (!r.Expect(2, "X Y", error) || !r.Number(1, a, "a number", error) || !r.Number(2, b, "a number", error)) {
            return false;
        }
        if (a < 0.0 || b < 0.0) {
            error = "positions cannot be negative";
            return false;
        }
        c.kind = kind;
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        return true;
    };
    if (verb == "wait") {
        if (!r.Expect(1, "SECONDS", error) || !r.Number(1, a, "a number of seconds", error)) {
            return false;
        }
        if (a < 0.0) {
            error = "cannot wait a negative time";
            return false;
        }
        c.kind = Kind::Wait;
        c.number = a;
        return true;
    }
    if (verb == "frames") {
        if (!r.Expect(1, "N", error) || !r.Number(1, a, "a number of frames", error)) {
            return false;
        }
        // A number equal to its floor is whole: 3 and 3.0 pass, while 2.5 has floor 2 and is
        // refused.
        if (a < 0.0 || a != std::floor(a)) {
            error = "frames expects a whole number of frames, not negative";
            return false;
        }
        c.kind = Kind::Frames;
        c.number = a;
        return true;
    }
    if (verb == "tap") {
        return position(Kind::Tap);
    }
    if (verb == "press") {
        return position(Kind::Press);
    }
    if (verb == "move") {
        return position(Kind::Move);
    }
    if (verb == "release") {
        return position(Kind::Release);
    }
    if (verb == "click") {
        if (!r.Expect(1, "NAME", error)) {
            return false;
        }
        c.kind = Kind::Click;
        c.text = r[1];
        return true;
    }
    if (verb == "pinch") {
        if (!r.Expect(1, "DELTA", error) || !r.Number(1, a, "a number", error)) {
            return false;
        }
        c.kind = Kind::Pinch;
        c.number = a;
        return true;
    }
    if (verb == "wheel") {
        if (!r.Expect(1, "NOTCHES", error) || !r.Number(1, a, "a number", error)) {
            return false;
        }
        c.kind = Kind::Wheel;
        c.number = a;
        return true;
    }
    if (verb == "key") {
        if (!r.Expect(1, "NAME", error)) {
            return false;
        }
        c.key = KeyCodeFromName(r[1]);
        // KeyCode::None is the answer for a name that is not known, so it can't be used as a key
        // in a script.
        if (c.key == KeyCode::None) {
            error = "unknown key '" + r[1] + "'";
            return false;
        }
        c.kind = Kind::Key;
        return true;
    }
    if (verb == "screenshot") {
        if (!r.Expect(1, "FILE.png", error)) {
            return false;
        }
        const std::string& file = r[1];
        // Five characters are the least that leave a name before ".png", and testing the length
        // first keeps size() - 4 from wrapping below zero. The comparison is case-sensitive, so
        // "a.PNG" is refused.
        if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0) {
            error = "screenshot file '" + file + "' must end in .png";
            return false;
        }
        c.kind = Kind::Screenshot;
        c.text = file;
        return true;
    }
    if (verb == "dump") {
        if (!r.Expect(1, "FILE", error)) {
            return false;
        }
        c.kind = Kind::Dump;
        c.text = r[1];
        return true;
    }
    if (verb == "clicktext") {
        if (r.Count() == 0) {
            error = "'clicktext' expects TEXT";
            return false;
        }
        c.kind = Kind::ClickText;
        // Taken from the raw line, not the words, so that runs of spaces inside the text survive.
        c.text = r.Rest();
        return true;
    }
    if (verb == "quit") {
        if (!r.Expect(0, "no arguments", error)) {
            return false;
        }
        c.kind = Kind::Quit;
        return true;
    }
    if (const auto* registered = commands != nullptr ? commands->Find(verb) : nullptr) {
        // The kind and name are set before the game's parser runs, since it receives this same
        // command to fill in its arguments.
        c.kind = Kind::Registered;
        c.name = verb;
        return registered->parse(r, c, error);
    }
    error = "unknown command '" + verb + "'";
    return false;
}

// '\r' is included so that a script with Windows line ends leaves no stray character at the end of
// the text. '\n' is not needed, as getline has removed it.
constexpr std::string_view BLANKS = " \t\r\v\f";

// The line after its first word, without the blanks at either end.
std::string RestOfLine(std::string_view line) {
    // Finds the start of the first word, then its end, then the start of the second. In "  tap  3
    // 4 " these are 2, 5 and 7, and the last non-blank is 9, which gives "3 4". With one word the
    // second search yields npos, and searching from npos yields npos again, so the result is
    // empty.
    std::size_t at = line.find_first_not_of(BLANKS);
    at = line.find_first_of(BLANKS, at);
    at = line.find_first_not_of(BLANKS, at);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t end = line.find_last_not_of(BLANKS);
    return std::string(line.substr(at, end + 1 - at));
}

} // namespace

bool IsBuiltInScriptCommand(std::string_view name) {
    return std::find(BUILT_IN.begin(), BUILT_IN.end(), name) != BUILT_IN.end();
}

// Clears any earlier commands in `out` first. On failure it still holds the commands read before
// the bad line, so use it only when the result is true.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error,
                 const ScriptCommandRegistry* commands) {
    out.file = file;
    out.commands.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so that messages match the line
        // numbers of the file.
        ++number;
        // The cut is made at the first '#' wherever it stands, so no argument, not even the text
        // of clicktext, can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string w; split >> w;) {
            words.push_back(w);
        }
        // ScriptArguments needs at least the name: its Count subtracts one from the number of
        // words.
        if (words.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        std::string reason;
        if (!ParseLine(ScriptArguments(std::move(words), RestOfLine(line)), command, reason, commands)) {
            error = file + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
        out.commands.push_back(std::move(command));
    }
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error, const ScriptCommandRegistry* commands) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    // An empty file gives an empty string here, which parses as a script without commands.
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path, out, error, commands);
}

} // namespace twinspot
