#pragma once

// The fixture of whole matches played by the real game, headless, from a script: the run's data folder,
// its screenshots, and readers of "save.data" and "analytics.jsonl" for the checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FinishedTutorial.h"
#include "Process.h"

namespace twinspot {

// The day's reward, shown over the map when a player enters it for the first time that day, collected.
inline const std::string COLLECT_DAY_REWARD = "wait 2\nclick DailyRewardTapArea\nwait 3\n";
// A first start, from the loading screen to the map.
inline const std::string FIRST_MAP = "wait 1.5\nclick PlayButton\n" + COLLECT_DAY_REWARD;
// A later start on the day of the first: the day's reward is collected, so the map shows at once.
inline const std::string RETURN_TO_MAP = "wait 1.5\nclick PlayButton\nframes 10\n";
// A first start, from the loading screen to a running first level.
inline const std::string START_LEVEL = FIRST_MAP + "screenshot map.png\nclick HudPlayButton\n";

// The coins that the first day's reward pays, from the content's daily-reward calendar.
inline double FirstDayCoins() {
    const auto calendar = nlohmann::json::parse(
        test::ReadText(std::filesystem::path(TWINSPOT_TEST_CONTENT) / "config" / "DailyRewards.json"));
    double coins = 0.0;
    for (const auto& item : calendar.at("items").at(0).at("items")) {
        coins += item.at("type") == "Soft" ? item.at("amount").get<double>() : 0.0;
    }
    return coins;
}

class MatchRun : public ::testing::Test {
protected:
    // Unless freshStart is set, the first run starts from a record with the tutorial finished.
    test::ProcessResult Play(const std::string& script, const std::string& options = "") {
        if (!freshStart) {
            test::PrepareFinishedTutorial(Data());
        }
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
    // A first start from an empty data folder, tutorial included.
    bool freshStart = false;
};

// "YYYY-MM-DDThh:mm:ss", then anything (fractions, a zone).
inline bool IsMoment(const std::string& text) {
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

// Wall-clock moments (when a picture was last used, and the like) differ from run to run; the default
// moment "0001-01-01T00:00:00" of an unset time is kept, since it says the time was never set.
inline nlohmann::json WithoutWallClock(nlohmann::json value) {
    if (value.is_object() || value.is_array()) {
        for (auto& item : value) {
            item = WithoutWallClock(std::move(item));
        }
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (IsMoment(text) && text.rfind("0001-01-01", 0) != 0) {
            value = "<utc>";
        }
    }
    return value;
}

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
