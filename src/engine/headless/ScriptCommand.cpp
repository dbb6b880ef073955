#include "engine/headless/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace twinspot {
namespace {

bool ToNumber(const std::string& word, double& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc{} && ptr == end && std::isfinite(value);
}

struct LineReader {
    std::vector<std::string> words;
    std::string error;

    bool Count(std::size_t wanted, const char* usage) {
        if (words.size() != wanted + 1) {
            error = std::string("'") + words[0] + "' expects " + usage;
            return false;
        }
        return true;
    }
    bool Number(std::size_t index, double& value, const char* what) {
        if (!ToNumber(words[index], value)) {
            error = std::string("'") + words[index] + "' is not " + what;
            return false;
        }
        return true;
    }
};

bool ParseLine(LineReader& r, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string& verb = r.words[0];
    double a = 0.0;
    double b = 0.0;
    auto position = [&](Kind kind) {
        if (!r.Count(2, "X Y") || !r.Number(1, a, "a number") || !r.Number(2, b, "a number")) {
            return false;
        }
        if (a < 0.0 || b < 0.0) {
            r.error = "positions cannot be negative";
            return false;
        }
        c.kind = kind;
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        return true;
    };
    if (verb == "wait") {
        if (!r.Count(1, "SECONDS") || !r.Number(1, a, "a number of seconds")) {
            return false;
        }
        if (a < 0.0) {
            r.error = "cannot wait a negative time";
            return false;
        }
        c.kind = Kind::Wait;
        c.number = a;
        return true;
    }
    if (verb == "frames") {
        if (!r.Count(1, "N") || !r.Number(1, a, "a number of frames")) {
            return false;
        }
        if (a < 0.0 || a != std::floor(a)) {
            r.error = "frames expects a whole number of frames, not negative";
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
        if (!r.Count(1, "NAME")) {
            return false;
        }
        c.kind = Kind::Click;
        c.text = r.words[1];
        return true;
    }
    if (verb == "pinch") {
        if (!r.Count(1, "DELTA") || !r.Number(1, a, "a number")) {
            return false;
        }
        c.kind = Kind::Pinch;
        c.number = a;
        return true;
    }
    if (verb == "key") {
        if (!r.Count(1, "NAME")) {
            return false;
        }
        c.key = KeyCodeFromName(r.words[1]);
        if (c.key == KeyCode::None) {
            r.error = "unknown key '" + r.words[1] + "'";
            return false;
        }
        c.kind = Kind::Key;
        return true;
    }
    if (verb == "tapdiff") {
        if (!r.Count(1, "K") || !r.Number(1, a, "a difference number")) {
            return false;
        }
        if (a != std::floor(a)) {
            r.error = "tapdiff expects a whole difference number";
            return false;
        }
        c.kind = Kind::TapDiff;
        c.number = a;
        return true;
    }
    if (verb == "tapmiss") {
        if (!r.Count(0, "no arguments")) {
            return false;
        }
        c.kind = Kind::TapMiss;
        return true;
    }
    if (verb == "screenshot") {
        if (!r.Count(1, "FILE.png")) {
            return false;
        }
        const std::string& file = r.words[1];
        if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0) {
            r.error = "screenshot file '" + file + "' must end in .png";
            return false;
        }
        c.kind = Kind::Screenshot;
        c.text = file;
        return true;
    }
    if (verb == "quit") {
        if (!r.Count(0, "no arguments")) {
            return false;
        }
        c.kind = Kind::Quit;
        return true;
    }
    r.error = "unknown command '" + verb + "'";
    return false;
}

} // namespace

bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
    out.file = file;
    out.commands.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        LineReader reader;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            reader.words.push_back(w);
        }
        if (reader.words.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        if (!ParseLine(reader, command)) {
            error = file + ":" + std::to_string(number) + ": " + reader.error;
            return false;
        }
        out.commands.push_back(std::move(command));
    }
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path, out, error);
}

} // namespace twinspot
