#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace twinspot {

// Remote configuration values by key: the JSON text of each key.
using ConfigValues = std::map<std::string, std::string, std::less<>>;

// Reads a folder of packaged configuration: every "<Key>.json" file becomes the value of <Key>; other
// files are ignored. Empty with the reason in error when the folder or one of its files cannot be read.
std::optional<ConfigValues> ReadConfigFolder(const std::filesystem::path& folder, std::string& error);

// The keys in order, and the text of one key (empty when it has none).
std::vector<std::string> KeysOf(const ConfigValues& values);
std::string ValueOf(const ConfigValues& values, std::string_view key);

} // namespace twinspot
