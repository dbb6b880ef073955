#pragma once

#include <filesystem>
#include <string>

#include "platform/backend/client/BackendTarget.h"

namespace twinspot {

// What the application-lifetime services are made from: the command line's choices and the folders.
struct ProjectSettings {
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::string version;
    BackendTarget backend;
    // The two-letter country the player is in (--region, else the system locale's); empty when unknown.
    std::string region;
    // The pages the consent dialog opens in the browser.
    std::string privacyPolicyUrl = "https://twinspot.games/privacy";
    std::string termsOfUseUrl = "https://twinspot.games/terms";
};

} // namespace twinspot
