#include "ConfigWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "MapPlan.h"
#include "TextFile.h"

namespace twinspot::content {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const Json& doc) { return doc.dump(2) + "\n"; }

// The round time paces the bots: they speed up sharply as it runs out. Seconds per difference fall from
// 7 on the first levels to 5.5 on the last ones, against a typical player's 4 to 6.
Json Round(int pictures, int differences, double secondsPerDifference) {
    return {{"pictureCount", pictures},
            {"differenceCount", differences},
            {"time", static_cast<int>(std::lround(pictures * differences * secondsPerDifference))}};
}

Json Level(int minDifficulty, int maxDifficulty, std::vector<Json> rounds, bool easy = false, bool hard = false) {
    return {{"minDifficulty", minDifficulty}, {"maxDifficulty", maxDifficulty}, {"rounds", std::move(rounds)}, {"easyMode", easy}, {"hardMode", hard}};
}

// Forty levels: three easy ones (the first is the tutorial), then one-, two- and three-round levels
// with rising bot difficulty; every fifth level from 14 on is a hard level. Levels 10 to 39 repeat.
// No level needs more than two pictures of one kind, which the smallest catalogue holds.
std::string Levels() {
    std::vector<Json> levels;
    const double easy = 7.0;
    const double early = 6.5;
    levels.push_back(Level(0, 0, {Round(1, 5, easy)}, true));
    levels.push_back(Level(0, 0, {Round(1, 5, easy)}, true));
    levels.push_back(Level(0, 1, {Round(1, 5, easy), Round(1, 5, easy)}, true));
    levels.push_back(Level(0, 1, {Round(1, 5, early)}));
    levels.push_back(Level(0, 1, {Round(1, 5, early), Round(1, 7, early)}));
    levels.push_back(Level(1, 1, {Round(1, 7, early)}));
    levels.push_back(Level(1, 1, {Round(2, 5, early)}));
    levels.push_back(Level(1, 2, {Round(1, 5, early), Round(1, 7, early)}));
    levels.push_back(Level(1, 2, {Round(1, 10, early)}));
    levels.push_back(Level(1, 2, {Round(1, 5, early), Round(1, 7, early), Round(1, 10, early)}, false, true));
    for (int i = 10; i < 40; ++i) {
        const int tier = (i - 10) / 10;  // 0, 1, 2 over the repeating range
        const double pace = 6.0 - 0.15 * tier;
        const int low = std::min(1 + tier, 3);
        const int high = std::min(2 + tier, 4);
        switch (i % 5) {
            case 0: levels.push_back(Level(low, high, {Round(1, 7, pace), Round(1, 10, pace)})); break;
            case 1: levels.push_back(Level(low, high, {Round(2, 5, pace), Round(1, 7, pace)})); break;
            case 2: levels.push_back(Level(low, high, {Round(1, 10, pace)})); break;
            case 3: levels.push_back(Level(low, high, {Round(1, 5, pace), Round(2, 7, pace), Round(1, 10, pace)})); break;
            default:
                levels.push_back(Level(std::min(low + 1, 4), std::min(high + 1, 4), {Round(1, 7, pace), Round(2, 10, pace)},
                                       false, true));
                break;
        }
    }
    return Text({{"repeatAfter", 10}, {"levels", levels}});
}

Json Offer(const char* type, int count, int price, int unlimited, bool inGame) {
    return {{"type", type}, {"count", count}, {"price", price}, {"unlimited", unlimited}, {"inGame", inGame}};
}

std::string BoostOffers() {
    Json doc;
    for (const char* booster : {"zoom", "aim", "compass"}) {
        const int unit = std::string(booster) == "aim" ? 60 : 45;
        doc[booster] = {Offer(booster, 1, unit, 0, true), Offer(booster, 3, unit * 3 * 9 / 10, 0, false),
                        Offer(booster, 10, unit * 10 * 7 / 10, 0, false)};
    }
    doc["energy"] = {Offer("energy", 10, 90, 0, true), Offer("energy", 30, 240, 0, false),
                     Offer("energy", 0, 450, 1, false)};
    return Text(doc);
}

std::string SimpleBankOffers() {
    const Json simple = {
        {{"offerType", 0}, {"id", "coins_small"}, {"amount", 500}, {"price", 0.99}, {"label", 0}},
        {{"offerType", 0}, {"id", "coins_medium"}, {"amount", 1200}, {"price", 1.99}, {"label", 1}},
        {{"offerType", 0}, {"id", "coins_large"}, {"amount", 3500}, {"price", 4.99}, {"label", 0}},
        {{"offerType", 0}, {"id", "coins_huge"}, {"amount", 8000}, {"price", 9.99}, {"label", 2}},
        {{"offerType", 0}, {"id", "coins_giant"}, {"amount", 18000}, {"price", 19.99}, {"label", 0}},
    };
    return Text({{"simple", simple}});
}

Json Pack(int type, const char* id, int coins, double price, int label, int energy, int boosters) {
    return {{"offerType", 0}, {"type", type}, {"id", id}, {"coins", coins}, {"price", price}, {"label", label}, {"energy", energy}, {"zoom", boosters}, {"aim", boosters}, {"compass", boosters}};
}

std::string ComplexBankOffers() {
    const Json complex = {Pack(1, "pack_starter", 1000, 1.99, 0, 20, 2), Pack(2, "pack_basic", 2500, 4.99, 0, 40, 4),
                          Pack(3, "pack_super", 6000, 9.99, 1, 80, 8), Pack(4, "pack_giant", 14000, 19.99, 0, 150, 15),
                          Pack(5, "pack_fantastic", 32000, 39.99, 2, 300, 30),
                          Pack(6, "pack_champion", 75000, 79.99, 0, 600, 60)};
    return Text({{"complex", complex}});
}

std::string BackgroundLoading() {
    return Text({{"items",
                  {{{"diffCount", 5}, {"count", 4}}, {{"diffCount", 7}, {"count", 4}}, {{"diffCount", 10}, {"count", 3}}}}});
}

Json Reward(const char* type, int amount) { return {{"type", type}, {"amount", amount}}; }

std::string TournamentRewards() {
    const Json ranks = {
        {{"items", {Reward("Soft", 1000), Reward("Aim", 3), Reward("Compass", 3), Reward("Zoom", 3)}}},
        {{"items", {Reward("Soft", 600), Reward("Aim", 2), Reward("Compass", 2)}}},
        {{"items", {Reward("Soft", 400), Reward("Aim", 1), Reward("Zoom", 1)}}},
        {{"items", {Reward("Soft", 250), Reward("Energy", 20)}}},
        {{"items", {Reward("Soft", 100), Reward("Energy", 10)}}},
    };
    return Text({{"ranks", ranks}, {"lastRewardForNextPlaces", 19}});
}

// Four weeks; each week ends on a larger reward and the fourth week's end is the largest.
std::string DailyRewards() {
    Json items = Json::array();
    const char* boosters[] = {"Aim", "Compass", "Zoom"};
    for (int day = 1; day <= 28; ++day) {
        const int week = (day - 1) / 7;
        const int weekday = (day - 1) % 7;
        Json rewards = Json::array();
        rewards.push_back(Reward("Soft", 50 + 25 * weekday + 50 * week));
        if (weekday == 2 || weekday == 4) {
            rewards.push_back(Reward(boosters[(day / 2) % 3], 1 + week / 2));
        }
        if (weekday == 3) {
            rewards.push_back(Reward("Energy", 10 + 5 * week));
        }
        if (weekday == 6) {
            rewards.push_back(Reward("Aim", 1 + week));
            rewards.push_back(Reward("Compass", 1 + week));
            rewards.push_back(Reward("Zoom", 1 + week));
            if (week == 3) {
                rewards.push_back(Reward("Energy", 50));
            }
        }
        items.push_back({{"day", day}, {"items", rewards}});
    }
    return Text({{"items", items}});
}

std::string StartProfile() {
    const Json resources = {{{"Type", "Soft"}, {"Value", 300}}, {{"Type", "Energy"}, {"Value", 10}}, {{"Type", "Aim"}, {"Value", 3}}, {{"Type", "Compass"}, {"Value", 3}}, {{"Type", "Zoom"}, {"Value", 3}}, {{"Type", "Rating"}, {"Value", 0}}};
    return Text({{"Resources", resources}});
}

std::string CommonConfig() {
    return Text({{"energyRefillPrice", 90}, {"adReward", 25}, {"priceMissClick", 30}, {"priceNoTry", 45}});
}

// Bot model parameters, tuned by simulating the model against a player who finds a difference every
// 5 seconds on average (gamma-distributed gaps, one in ten followed by a 3-second miss): such a player
// wins about 94 % of levels 1 to 9, about 80 % of levels 10 to 19, 60 % of levels 20 to 29 and 40 % of
// levels 30 to 39. The round time paces the bots (see Round); the coefficients scale their chance per
// second by difficulty; round-time pressure counts double; a bot with one difference left is held back
// a little so that close rounds stay open.
struct BotValues {
    bool useLimits = true;
    double minChanceLimit = 0.01;
    double maxChanceLimit = 0.9;
    double roundTimeCurvePower = 2.0;
    double playerMatchCurvePower = 1.0;
    double botMatchCurvePower = 1.0;
    double prevMatchCurvePower = 1.0;
    double diffWithPlayerCurvePower = 1.0;
    double maxTimeBetweenMatches = 30.0;
    double lastDiffPenalty = 0.04;
    // Super-easy, easy, normal, hard, super-hard.
    double coefficients[5] = {0.4, 0.8, 1.4, 2.0, 2.8};
};
constexpr BotValues BOT;

std::string BotConfig() {
    return Text({{"UseLimits", BOT.useLimits},
                 {"MinChanceLimit", BOT.minChanceLimit},
                 {"MaxChanceLimit", BOT.maxChanceLimit},
                 {"RoundTimeCurvePower", BOT.roundTimeCurvePower},
                 {"PlayerMatchCurvePower", BOT.playerMatchCurvePower},
                 {"BotMatchCurvePower", BOT.botMatchCurvePower},
                 {"PrevMatchCurvePower", BOT.prevMatchCurvePower},
                 {"DiffWithPlayerCurvePower", BOT.diffWithPlayerCurvePower},
                 {"MaxTimeBetweenMatches", BOT.maxTimeBetweenMatches},
                 {"LastDiffPenalty", BOT.lastDiffPenalty},
                 {"SuperEasyCoefficient", BOT.coefficients[0]},
                 {"EasyCoefficient", BOT.coefficients[1]},
                 {"NormalCoefficient", BOT.coefficients[2]},
                 {"HardCoefficient", BOT.coefficients[3]},
                 {"SuperHardCoefficient", BOT.coefficients[4]}});
}

// The bot model's own asset holds the same values, so that the bots play the same whether or not the
// remote record arrived; a difficulty without an entry falls back to the normal coefficient.
std::string BotAsset() {
    Json difficulties = Json::array();
    for (int i = 0; i < 5; ++i) {
        difficulties.push_back({{"difficulty", i}, {"coefficient", BOT.coefficients[i]}});
    }
    return Text({{"useLimits", BOT.useLimits},
                 {"minChanceLimit", BOT.minChanceLimit},
                 {"maxChanceLimit", BOT.maxChanceLimit},
                 {"roundTimeCurvePower", BOT.roundTimeCurvePower},
                 {"playerMatchCurvePower", BOT.playerMatchCurvePower},
                 {"botMatchCurvePower", BOT.botMatchCurvePower},
                 {"prevMatchCurvePower", BOT.prevMatchCurvePower},
                 {"diffWithPlayerCurvePower", BOT.diffWithPlayerCurvePower},
                 {"maxTimeBetweenMatches", BOT.maxTimeBetweenMatches},
                 {"lastDiffPenalty", BOT.lastDiffPenalty},
                 {"defaultCoefficient", BOT.coefficients[2]},
                 {"difficulties", difficulties}});
}

}  // namespace

ConfigWriter::ConfigWriter(std::filesystem::path root, std::vector<PicturePlan> catalogue)
    : _root(std::move(root)), _catalogue(std::move(catalogue)) {}

std::string ConfigWriter::Pictures() const {
    Json numbers = Json::array();
    for (const auto& plan : _catalogue) {
        numbers.push_back(plan.number);
    }
    return Text({{"pictures", numbers}});
}

std::vector<std::pair<std::string, std::string>> ConfigWriter::Records() const {
    return {{"Pictures", Pictures()},
            {"Levels", Levels()},
            {"BoostOffers", BoostOffers()},
            {"SimpleBankOffers", SimpleBankOffers()},
            {"ComplexBankOffers", ComplexBankOffers()},
            {"BackgroundLoadingConfig", BackgroundLoading()},
            {"TournamentRewards", TournamentRewards()},
            {"DailyRewards", DailyRewards()},
            {"StartProfile", StartProfile()},
            {"CommonConfig", CommonConfig()},
            {"BotConfigProduction", BotConfig()}};
}

std::string ConfigWriter::BotConfiguration() { return BotAsset(); }

std::string ConfigWriter::Episodes() {
    Json episodes = Json::array();
    for (const auto& episode : MapEpisodes()) {
        episodes.push_back({{"levelCount", episode.levelCount}});
    }
    return Text({{"episodes", episodes}});
}

bool ConfigWriter::Write(std::ostream& err) const {
    bool ok = true;
    if (!WriteTextFile(_root / BOT_CONFIGURATION_FILE, BotAsset())) {
        err << "cannot write " << BOT_CONFIGURATION_FILE << "\n";
        ok = false;
    }
    for (const auto& [key, text] : Records()) {
        if (!WriteTextFile(_root / "config" / (key + ".json"), text)) {
            err << "cannot write config/" << key << ".json\n";
            ok = false;
        }
    }
    if (!WriteTextFile(_root / "config" / (std::string(EPISODES_KEY) + ".json"), Episodes())) {
        err << "cannot write config/" << EPISODES_KEY << ".json\n";
        ok = false;
    }
    return ok;
}

}  // namespace twinspot::content
