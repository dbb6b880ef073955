/*
 * Turns a window's place into one line of text and back, and keeps that line in the data folder.
 * Load passes what it reads through Parse, and Save writes what Format gives. The range limits are
 * applied only when reading.
 */
#include "engine/app/WindowPlacement.h"

#include <sstream>

#include "core/log/Log.h"
#include "engine/io/AtomicFile.h"

namespace twinspot {

std::optional<WindowPlacement> WindowPlacement::Parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlacement p;
    int full = 0;
    std::string rest;
    // Needs five numbers, then nothing but white space, and a flag of 0 or 1. "10 20 800 600 1 7"
    // fails because rest picks up the "7".
    if (!(in >> p.x >> p.y >> p.width >> p.height >> full) || (in >> rest) || (full != 0 && full != 1)) {
        return std::nullopt;
    }
    if (p.width < MIN_SIZE || p.width > MAX_SIZE || p.height < MIN_SIZE || p.height > MAX_SIZE) {
        return std::nullopt;
    }
    // Far beyond any desktop: a damaged file, not a place.
    if (p.x < -MAX_SIZE || p.x > 4 * MAX_SIZE || p.y < -MAX_SIZE || p.y > 4 * MAX_SIZE) {
        // Accepted positions run from -16384 to 65536, both included, so a window left of or above
        // the origin is kept.
        return std::nullopt;
    }
    p.fullScreen = full == 1;
    return p;
}

std::string WindowPlacement::Format() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) +
           " " + (fullScreen ? "1" : "0") + "\n";
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& dataFolder) {
    // Ample: four ints of at most 11 characters, four spaces, the flag and the newline make 50
    // bytes.
    constexpr std::uintmax_t LIMIT = 256;
    const FileContents file = AtomicFile::Read(dataFolder / FILE_NAME, LIMIT);
    // Gives up without a log line here; the warning below is for a file that was read but did not
    // parse.
    if (file.status != FileContents::Status::Read) {
        return std::nullopt;
    }
    auto placement = Parse(file.bytes);
    if (!placement) {
        Log::Warning("Window", std::string(FILE_NAME) + " does not hold a window place; the window opens centred");
    }
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& dataFolder) const {
    const FileResult result = AtomicFile::Write(dataFolder / FILE_NAME, Format());
    if (!result) {
        Log::Error("Window", "cannot keep the window's place: " + result.error);
    }
    return result.ok;
}

} // namespace twinspot
