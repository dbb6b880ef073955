#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/IUtcClock.h"
#include "platform/ads/TestAdAdapter.h"
#include "platform/backend/client/BackendTarget.h"

namespace twinspot {

// The command line of the twinspot program.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool sample = false;
    std::string script;
    std::string screenshotDir;
    int windowWidth = 540;
    int windowHeight = 960;
    // Whether --window was given (else a window takes the size and place it had last time).
    bool windowGiven = false;
    // --frame-stats: a window run writes its frame counts to standard error about once a second.
    bool frameStats = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<int> level;
    std::optional<std::string> picture;
    std::optional<long> frames;
    // --backend URL or --playfab-title ID; neither: the embedded backend.
    BackendTarget backend;
    // --clock MOMENT: the wall clock starts there and runs with the frame clock (else the system clock).
    std::optional<UtcTime> clockStart;
    // --ads: what the test ad provider has to show.
    TestAdFill adFill = TestAdFill::Available;
    // --region CC: the country the player is in (else the system locale's).
    std::optional<std::string> region;
    // Whether any option was given at all (a bare start may fall back to headless without a display).
    bool anyOption = false;
};

// Reads the arguments (argv without the program name). On a mistake returns false with the reason.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string AppUsage();
std::string AppVersion();

} // namespace twinspot
