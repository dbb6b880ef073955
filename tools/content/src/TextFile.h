#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace twinspot::content {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
// Writes the text, creating the parent folders; false on failure.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace twinspot::content
