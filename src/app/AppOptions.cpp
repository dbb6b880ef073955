/*
 * Turns the command line into an AppOptions in one pass from front to back. ParseAppOptions
 * matches each argument against the known names, takes the following argument where an option
 * needs a value, and checks that text with the small helpers before storing it. The first mistake
 * ends the pass with a message in error, and a conflict between options is looked for once all
 * have been read. The usage text is kept by hand beside the parser, so an option added to one
 * belongs in the other as well.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "userdata/DateTime.h"

namespace twinspot {
namespace {

template <class T>
bool ParseInteger(const std::string& text, T& value) {
    // from_chars skips no spaces, takes no plus sign and reports overflow as an error. Comparing
    // ptr with the end also refuses trailing text, so "12px" fails although 12 was read.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails on the rest
// "960x2". The outputs may already be changed when this returns false.
bool ParseWindow(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseInteger(text.substr(0, x), width) && ParseInteger(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 16384 && height <= 16384;
}

// An http or https base URL without spaces or control characters.
bool IsServerUrl(const std::string& text) {
    const bool scheme = text.starts_with("http://") || text.starts_with("https://");
    const auto host = text.find("//") + 2;
    return scheme && text.size() > host && text.size() <= 2048 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c != '\x7f'; });
}

// A title id becomes part of a host name: letters and digits only.
bool IsTitleId(const std::string& text) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    return !text.empty() && text.size() <= 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

} // namespace

// The two literals are joined at compile time, so TWINSPOT_VERSION must be defined as a quoted
// string.
std::string AppVersion() { return "twinspot " TWINSPOT_VERSION; }

// The defaults quoted here are copies: 540x960 stands in AppOptions and 600 in
// DEFAULT_HEADLESS_FRAMES, and they have to change together.
std::string AppUsage() {
    return "usage: twinspot [options]\n"
           "  --headless            run without a window at a fixed 60 Hz step, as fast as possible\n"
           "  --script FILE         drive the run with a script (wait, frames, tap, press, move, release,\n"
           "                        click, clicktext, pinch, wheel, key, tapdiff, tapmiss, clock, screenshot,\n"
           "                        dump, quit)\n"
           "  --screenshot-dir DIR  where screenshot commands write their files\n"
           "  --window WxH          window (or headless screen) size in pixels, default 540x960\n"
           "  --frame-stats         in a window: write the frames stepped and drawn to standard error, about\n"
           "                        once a second\n"
           "  --frames N            headless without a script: run N frames (default 600), then stop\n"
           "  --seed N              seed the random sources, for a reproducible run\n"
           "  --data-dir DIR        the folder for saves and preferences\n"
           "  --content DIR         the content folder (pictures, sprites, sounds, configuration)\n"
           "  --level N             start at level N\n"
           "  --picture ID          play the picture ID\n"
           "  --clock MOMENT        start the wall clock at MOMENT (e.g. 2026-03-01T09:00:00Z) and run it\n"
           "                        with the frame clock; scripts move it with 'clock HOURS'\n"
           "  --ads FILL            the test ad provider: available (default), none, or fail (fails to load)\n"
           "  --region CC           the player's country, two letters (default: the system locale's)\n"
           "  --sample              show the engine's sample scene\n"
           "  --backend URL         play against a twinspot-server at URL (http:// or https://)\n"
           "  --playfab-title ID    play against the PlayFab title ID\n"
           "                        (neither: the backend runs inside the game, on a file in the data folder)\n"
           "  --help                this text\n"
           "  --version             the program's version\n";
}

// Starts from default options, so nothing of an earlier call remains in out. When an option is
// repeated the last one counts. After a failure out holds what was read up to then and is not
// meant to be used; on success error is left untouched.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    out = AppOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // RunApp reads this when no window can be opened: with any argument given that is an
        // error, without one the game goes on headless.
        out.anyOption = true;
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // The value is taken as it stands, even when it begins with dashes. Since arg refers to
        // the element and not to the index, it still names the option after i has moved.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        // Help and version only set a flag and the pass goes on, so a mistake later in the line
        // still makes the call fail.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--sample") {
            out.sample = true;
        } else if (arg == "--script") {
            if (!value(out.script)) {
                return false;
            }
        } else if (arg == "--screenshot-dir") {
            if (!value(out.screenshotDir)) {
                return false;
            }
        } else if (arg == "--window") {
            if (!value(v)) {
                return false;
            }
            if (!ParseWindow(v, out.windowWidth, out.windowHeight)) {
                error = "--window expects WIDTHxHEIGHT between 64 and 16384, e.g. 540x960, not '" + v + "'";
                return false;
            }
            // Set only once the size has proved valid; RunApp then ignores the placement saved by
            // the last run.
            out.windowGiven = true;
        } else if (arg == "--frame-stats") {
            out.frameStats = true;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) {
                return false;
            }
            if (!ParseInteger(v, seed)) {
                error = "--seed expects a non-negative integer, not '" + v + "'";
                return false;
            }
            // Stored as an optional so that seed 0 differs from no seed, where RunApp leaves the
            // random sources alone.
            out.seed = seed;
        } else if (arg == "--frames") {
            long frames = 0;
            if (!value(v)) {
                return false;
            }
            // The type is signed, so "-5" parses and has to be refused by the second test. Zero is
            // allowed and makes a headless run without a script step no frames, because it
            // replaces the default of 600.
            if (!ParseInteger(v, frames) || frames < 0) {
                error = "--frames expects a non-negative integer, not '" + v + "'";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--level") {
            int level = 0;
            if (!value(v)) {
                return false;
            }
            // Only the lower bound is checked, as the number of levels is not known here.
            if (!ParseInteger(v, level) || level < 1) {
                error = "--level expects a level number from 1, not '" + v + "'";
                return false;
            }
            out.level = level;
        } else if (arg == "--clock") {
            if (!value(v)) {
                return false;
            }
            const auto moment = DateTime::ParseRoundTrip(v);
            if (!moment) {
                error = "--clock expects a UTC moment such as 2026-03-01T09:00:00Z, not '" + v + "'";
                return false;
            }
            out.clockStart = moment->ToUtcTime();
        } else if (arg == "--ads") {
            if (!value(v)) {
                return false;
            }
            const auto fill = ParseTestAdFill(v);
            if (!fill) {
                error = "--ads expects available, none or fail, not '" + v + "'";
                return false;
            }
            out.adFill = *fill;
        } else if (arg == "--region") {
            if (!value(v)) {
                return false;
            }
            // The length is tested first, which keeps v[0] and v[1] in range. The letters are
            // stored in the case they were typed.
            if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                !std::isalpha(static_cast<unsigned char>(v[1]))) {
                error = "--region expects a two-letter country code such as DE, not '" + v + "'";
                return false;
            }
            out.region = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) {
                return false;
            }
            out.dataDir = v;
        } else if (arg == "--content") {
            if (!value(v)) {
                return false;
            }
            out.contentDir = v;
        } else if (arg == "--picture") {
            if (!value(v)) {
                return false;
            }
            out.picture = v;
        } else if (arg == "--backend") {
            if (!value(v)) {
                return false;
            }
            if (!IsServerUrl(v)) {
                error = "--backend expects an http:// or https:// URL, not '" + v + "'";
                return false;
            }
            out.backend.serverUrl = v;
        } else if (arg == "--playfab-title") {
            if (!value(v)) {
                return false;
            }
            if (!IsTitleId(v)) {
                error = "--playfab-title expects a title id of letters and digits, not '" + v + "'";
                return false;
            }
            out.backend.playFabTitleId = v;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. With neither
    // given both stay empty, which selects the embedded backend.
    if (out.backend.serverUrl && out.backend.playFabTitleId) {
        error = "--backend and --playfab-title exclude each other";
        return false;
    }
    return true;
}

} // namespace twinspot
