/*
 * Chooses the content folder from where the program sits, and uses the build's folder when the
 * path is empty or no directory is found there.
 */
#include "app/InstalledContent.h"

#include <system_error>

namespace twinspot {

std::filesystem::path InstalledContent::For(const std::filesystem::path& programPath,
                                            const std::filesystem::path& buildFolder) {
    if (!programPath.empty()) {
        std::error_code error;
        // For /usr/bin/game this gives /usr/share/twinspot/content, as normalising folds "bin/.."
        // away.
        const auto installed = (programPath.parent_path() / RELATIVE_TO_PROGRAM).lexically_normal();
        if (std::filesystem::is_directory(installed, error)) {
            return installed;
        }
    }
    return buildFolder;
}

std::filesystem::path InstalledContent::RunningProgram() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

} // namespace twinspot
