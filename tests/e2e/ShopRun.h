#pragma once

// What the shop runs share: a returning player's record with chosen coins and aims, the path from a match's
// empty aim booster to the coin shop, and readers of the store's charges and of the attribution events.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchRun.h"

namespace twinspot {

// A player past the tutorial (its last stage), at the second level, with the coins and aims given.
inline void WriteSave(const std::filesystem::path& data, double coins, double aims) {
    const nlohmann::json resources = {{{"Type", "Energy"}, {"Value", 10.0}}, {{"Type", "Soft"}, {"Value", coins}}, {{"Type", "Aim"}, {"Value", aims}}, {{"Type", "Compass"}, {"Value", 3.0}}, {{"Type", "Zoom"}, {"Value", 3.0}}};
    const nlohmann::json save = {
        {"PlayerInfo", {{"Avatar", 0}, {"CurrentName", "shopper"}}},
        {"PlayerProgress", {{"CurrentAttempt", 1}, {"LastEpisodeId", 0}, {"LastLevelId", 1}}},
        {"PlayerResources", {{"_resourcesList", resources}}},
        {"PlayerTutorial", {{"State", 7}}},
        {"Version", "0.1.0"}};
    std::filesystem::create_directories(data);
    test::WriteText(data / "save.data", save.dump());
}

// The coins of a player who holds no aim are short for one in the match: the aim booster opens its shop,
// whose first pack is dearer than the coins, so buying it opens the coin shop. The first difference is found
// first: then the picture is being played and the booster bar is up.
inline constexpr const char* TO_THE_COIN_SHOP = "tapdiff 0\n"
                                                "click AimButton\n"
                                                "frames 20\n"
                                                "screenshot boostershop.png\n"
                                                "click BoosterBuy_0\n"
                                                "frames 20\n"
                                                "screenshot coinshop.png\n";

inline nlohmann::json Charges(const std::filesystem::path& data) {
    const auto file = data / "test_store.json";
    return std::filesystem::exists(file) ? nlohmann::json::parse(test::ReadText(file))["charges"] : nlohmann::json::array();
}

inline std::vector<nlohmann::json> ServiceEvents(const std::filesystem::path& data, const std::string& service,
                                                 const std::string& name) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(test::ReadText(data / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.at("service") == service && event.at("event") == name) {
            found.push_back(event.at("params"));
        }
    }
    return found;
}

inline double Held(const nlohmann::json& save, const std::string& type) {
    for (const auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == type) {
            return resource["Value"].get<double>();
        }
    }
    return -1.0;
}

} // namespace twinspot
