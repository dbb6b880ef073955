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
};

} // namespace twinspot
