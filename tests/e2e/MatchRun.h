#pragma once

// The fixture of whole matches played by the real game, headless, from a script: the run's data folder,
// its screenshots, and readers of "save.data" and "analytics.jsonl" for the checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "Process.h"

namespace twinspot {

// From the loading screen to a running first level.
inline constexpr const char* START_LEVEL = "wait 1.5\n"
                                           "click PlayButton\n"
                                           "frames 10\n"
                                           "screenshot map.png\n"
                                           "click HudPlayButton\n";

class MatchRun : public ::testing::Test {
protected:
    test::ProcessResult Play(const std::string& script, const std::string& options = "") {
        test::WriteText(folder.Path() / "run.txt", script);
        return test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless --seed 3 " + options + " --data-dir " +
                                test::Quote(Data().string()) +
                                " --script " + test::Quote((folder.Path() / "run.txt").string()) + " --screenshot-dir " +
                                test::Quote(Shots().string()));
    }
    std::filesystem::path Data() const { return folder.Path() / "data"; }
    std::filesystem::path Shots() const { return folder.Path() / "shots"; }

    nlohmann::json SaveData() const { return nlohmann::json::parse(test::ReadText(Data() / "save.data")); }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::istringstream lines(test::ReadText(Data() / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event.at("service") == "AppMetrica" && event.at("event") == name) {
                found.push_back(event.at("params"));
            }
        }
        return found;
    }

    test::TempFolder folder;
};

// The coins ("Soft") in the saved record, or -1 when there are none.
inline double SavedCoins(const nlohmann::json& save) {
    for (const auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == "Soft") {
            return resource["Value"].get<double>();
        }
    }
    return -1.0;
}

} // namespace twinspot
