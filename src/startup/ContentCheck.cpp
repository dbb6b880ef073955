/*
 * Checks the content folder, then its configuration, and returns the first problem as a readable
 * message, or nullopt when the configuration was read and is not empty.
 */
#include "startup/ContentCheck.h"

#include "platform/remoteconfig/ConfigFolder.h"

namespace twinspot::ContentCheck {

std::optional<std::string> Problem(const std::filesystem::path& contentFolder) {
    // With an error_code a failed lookup gives false instead of throwing, so an inaccessible
    // folder is also reported as missing.
    std::error_code failure;
    if (!std::filesystem::is_directory(contentFolder, failure)) {
        return "The game's content folder " + contentFolder.string() + " is missing (use --content DIR).";
    }
    const auto config = contentFolder / CONFIG_FOLDER;
    if (!std::filesystem::is_directory(config, failure)) {
        return "The game's configuration folder " + config.string() + " is missing.";
    }
    std::string error;
    const auto values = ReadConfigFolder(config, error);
    if (!values) {
        return "The game's configuration cannot be read: " + error;
    }
    if (values->empty()) {
        return "The game's configuration folder " + config.string() + " holds no configuration.";
    }
    return std::nullopt;
}

} // namespace twinspot::ContentCheck
