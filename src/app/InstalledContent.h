#pragma once

#include <filesystem>

namespace twinspot {

// Where a game started without --content finds its content: an installed game beside its program, at
// ../share/twinspot/content from the program's folder (whatever the prefix), else the content folder of
// the build the program comes from.
class InstalledContent {
public:
    static constexpr const char* RELATIVE_TO_PROGRAM = "../share/twinspot/content";

    // The folder for a program at programPath, with buildFolder as the fallback.
    static std::filesystem::path For(const std::filesystem::path& programPath, const std::filesystem::path& buildFolder);
    // The running program's path (empty when the system does not say).
    static std::filesystem::path RunningProgram();
};

} // namespace twinspot
