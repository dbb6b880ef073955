#pragma once

// Reading the scene dumps that the script command dump writes: one JSON object per active node.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "Process.h"

namespace twinspot::test {

// The dump's nodes by path (an empty map for a missing file).
inline std::map<std::string, nlohmann::json> ReadDump(const std::filesystem::path& file) {
    std::map<std::string, nlohmann::json> nodes;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        auto node = nlohmann::json::parse(line);
        const std::string path = node.at("path");
        nodes.emplace(path, std::move(node));
    }
    return nodes;
}

} // namespace twinspot::test
