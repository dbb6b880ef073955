#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace twinspot {

// What the game cannot start without: the content folder and its packaged configuration. Says, for the
// player and the log, what is missing; nothing when both are there.
namespace ContentCheck {

inline constexpr const char* CONFIG_FOLDER = "config";

std::optional<std::string> Problem(const std::filesystem::path& contentFolder);

} // namespace ContentCheck
} // namespace twinspot
