/*
 * Loads a folder of JSON files into a sorted map and reads keys and values back from it. The text
 * is stored as it stands, without being parsed.
 */
#include "platform/remoteconfig/ConfigFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace twinspot {

std::optional<ConfigValues> ReadConfigFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::directory_iterator it(folder, failure);
    if (failure) {
        error = "cannot read " + folder.string() + ": " + failure.message();
        return std::nullopt;
    }
    ConfigValues values;
    for (const auto& entry : it) {
        // The extension must match exactly and subfolders are not entered: "Shop.json" gives the
        // key "Shop", while "Shop.txt" is skipped.
        if (!entry.is_regular_file(failure) || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        if (!file.is_open()) {
            error = "cannot read " + entry.path().string();
            // One unreadable file gives up the whole result, so the caller does not get a partial
            // set.
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        values[entry.path().stem().string()] = text.str();
    }
    return values;
}

std::vector<std::string> KeysOf(const ConfigValues& values) {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::string ValueOf(const ConfigValues& values, std::string_view key) {
    // The map's transparent comparison finds the view without building a string from it.
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

} // namespace twinspot
