/*
 * Checks how the JSON setters of GameConfigWrapper turn each key's text into its record. The cases
 * are tables that pair a setter, given as a member function pointer, with its JSON and a predicate
 * on the filled wrapper, so one loop serves records of different types. The first test proves the
 * mapping from keys to members, the next one exact spelling and defaults, and the last one values
 * that do not fit a member's type. A setter returns true even if single members were refused;
 * those show up as error lines in the log.
 */
#include "configs/GameConfigWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/log/Log.h"

namespace twinspot {
namespace {

// Every member of every record carries a value of its own, unlike its neighbours and unlike the default:
// a member read from the wrong key, or a key spelt differently from the remote text, leaves a difference.
struct KeyCase {
    const char* key;
    // The setters share this signature, which is what allows one table for all of them. It is
    // called as (wrapper.*c.parse)(c.json).
    bool (GameConfigWrapper::*parse)(std::string_view);
    const char* json;
    // Compares against the expected record. It has to be false for a new wrapper and true after
    // parsing.
    std::function<bool(const GameConfigWrapper&)> holdsExpected;
};

// The record that the Levels row of KEY_CASES describes; a change to one has to be made in the
// other. RoundInfo takes picture count, difference count and time in that order, so {2, 5, 60} is
// the first round of the JSON.
LevelBalanceLibrary ExpectedLevels() {
    LevelBalanceLibrary library;
    library.repeatAfter = 4;
    LevelBalanceInfo level;
    level.minDifficulty = 1;
    level.maxDifficulty = 3;
    level.rounds = {RoundInfo{2, 5, 60}, RoundInfo{1, 7, 45}};
    level.easyMode = true;
    level.hardMode = false;
    library.levels = {level};
    return library;
}

// The floats rise by one from 0.5 to 13.5, so two members that swap their keys make the comparison
// fail. Halves are exact in binary, which lets the records be compared with plain equality.
BotRemoteConfig ExpectedBot() {
    BotRemoteConfig bot;
    bot.UseLimits = true;
    bot.MinChanceLimit = 0.5f;
    bot.MaxChanceLimit = 1.5f;
    bot.RoundTimeCurvePower = 2.5f;
    bot.PlayerMatchCurvePower = 3.5f;
    bot.BotMatchCurvePower = 4.5f;
    bot.PrevMatchCurvePower = 5.5f;
    bot.DiffWithPlayerCurvePower = 6.5f;
    bot.MaxTimeBetweenMatches = 7.5f;
    bot.LastDiffPenalty = 8.5f;
    bot.SuperEasyCoefficient = 9.5f;
    bot.EasyCoefficient = 10.5f;
    bot.NormalCoefficient = 11.5f;
    bot.HardCoefficient = 12.5f;
    bot.SuperHardCoefficient = 13.5f;
    return bot;
}

// The expected records are written as positional braces, so their values follow the order of the
// struct members and not that of the JSON. A new member needs its value in both places, with a
// number not yet used in that row.
const KeyCase KEY_CASES[] = {
    {"Pictures", &GameConfigWrapper::SetPicturesConfigFromJson, R"({"pictures": [3, 1, 2]})",
     [](const GameConfigWrapper& w) { return w.PicturesConfig == PictureLibrary{{3, 1, 2}}; }},
    {"Levels", &GameConfigWrapper::SetLevelsConfigFromJson,
     R"({"repeatAfter": 4, "levels": [{"minDifficulty": 1, "maxDifficulty": 3, "easyMode": true, "hardMode": false,
         "rounds": [{"pictureCount": 2, "differenceCount": 5, "time": 60},
                    {"pictureCount": 1, "differenceCount": 7, "time": 45}]}]})",
     [](const GameConfigWrapper& w) { return w.LevelsConfig == ExpectedLevels(); }},
    {"BoostOffers", &GameConfigWrapper::SetBoostOffersConfigFromJson,
     R"({"zoom": [{"type": "zoom", "count": 3, "price": 12.5, "unlimited": 7, "inGame": true}],
         "energy": [{"type": "energy", "count": 4, "price": 20, "unlimited": 0, "inGame": false}]})",
     [](const GameConfigWrapper& w) {
         // The outer names of the JSON become the map keys, each with its own list of offers. The
         // number 7 for "unlimited" lies beside count 3 and price 12.5, so a mix-up between them
         // would show.
         return w.BoostOffersConfig == BoostOffersMap{{"zoom", {BoostOffer{"zoom", 3, 12.5f, 7, true}}},
                                                      {"energy", {BoostOffer{"energy", 4, 20.0f, 0, false}}}};
     }},
    {"SimpleBankOffers", &GameConfigWrapper::SetSimpleBankOffersConfigFromJson,
     R"({"simple": [{"offerType": 2, "id": "coins_s", "amount": 500, "price": 1.5, "label": 1}]})",
     [](const GameConfigWrapper& w) {
         // The label arrives as a number: 1 has to become MostPopular.
         return w.SimpleBankOffersConfig ==
                std::vector<SimpleBankOffer>{{2, "coins_s", 500, 1.5f, BankLabelType::MostPopular}};
     }},
    {"ComplexBankOffers", &GameConfigWrapper::SetComplexBankOffersConfigFromJson,
     R"({"complex": [{"offerType": 1, "type": 4, "id": "pack", "coins": 900, "price": 4.5, "label": 2,
                      "energy": 5, "zoom": 6, "aim": 7, "compass": 8}]})",
     [](const GameConfigWrapper& w) {
         // Label 2 has to become BestValue. The four amounts at the end are 5, 6, 7 and 8, so an
         // exchange between energy, zoom, aim and compass is noticed.
         return w.ComplexBankOffersConfig ==
                std::vector<ComplexBankOffer>{{1, 4, "pack", 900, 4.5f, BankLabelType::BestValue, 5, 6, 7, 8}};
     }},
    {"BackgroundLoadingConfig", &GameConfigWrapper::SetBackgroundLoadingConfigFromJson,
     R"({"items": [{"diffCount": 7, "count": 3}]})",
     [](const GameConfigWrapper& w) { return w.BackgroundLoadingConfig == BackgroundLoadingConfig{{{7, 3}}}; }},
    {"TournamentRewards", &GameConfigWrapper::SetTournamentRewardsConfigFromJson,
     R"({"ranks": [{"items": [{"type": "Soft", "amount": 100}]}], "lastRewardForNextPlaces": 9})",
     [](const GameConfigWrapper& w) {
         return w.TournamentRewardsConfig == TournamentRewardsConfig{{TournamentRewardsItem{{{"Soft", 100}}}}, 9};
     }},
    {"DailyRewards", &GameConfigWrapper::SetDailyRewardsConfigFromJson,
     R"({"items": [{"day": 2, "items": [{"type": "Aim", "amount": 3}]}]})",
     [](const GameConfigWrapper& w) {
         return w.DailyRewardsConfig == DailyRewardsConfig{{DailyRewardItemData{2, {{"Aim", 3}}}}};
     }},
    {"StartProfile", &GameConfigWrapper::SetStartProfileConfigFromJson,
     R"({"Resources": [{"Type": "Soft", "Value": 250.5}]})",
     [](const GameConfigWrapper& w) { return w.StartProfileConfig == StartProfile{{{"Soft", 250.5f}}}; }},
    {"CommonConfig", &GameConfigWrapper::SetCommonConfigFromJson,
     R"({"energyRefillPrice": 11, "adReward": 22, "priceMissClick": 3.5, "priceNoTry": 4.5})",
     [](const GameConfigWrapper& w) { return w.CommonConfig == CommonConfig{11, 22, 3.5f, 4.5f}; }},
    {"BotConfigProduction", &GameConfigWrapper::SetBotConfigFromJson,
     R"({"UseLimits": true, "MinChanceLimit": 0.5, "MaxChanceLimit": 1.5, "RoundTimeCurvePower": 2.5,
         "PlayerMatchCurvePower": 3.5, "BotMatchCurvePower": 4.5, "PrevMatchCurvePower": 5.5,
         "DiffWithPlayerCurvePower": 6.5, "MaxTimeBetweenMatches": 7.5, "LastDiffPenalty": 8.5,
         "SuperEasyCoefficient": 9.5, "EasyCoefficient": 10.5, "NormalCoefficient": 11.5, "HardCoefficient": 12.5,
         "SuperHardCoefficient": 13.5})",
     [](const GameConfigWrapper& w) { return w.BotConfig == ExpectedBot(); }},
};

TEST(GameConfigWrapper, EveryMemberIsReadFromItsOwnKey) {
    for (const KeyCase& c : KEY_CASES) {
        GameConfigWrapper wrapper;
        // Guards the test itself: if the expected record equalled the default one, the check after
        // parsing would pass even though nothing had been read.
        EXPECT_FALSE(c.holdsExpected(wrapper)) << c.key << ": a new record must differ from the expected one";
        ASSERT_TRUE((wrapper.*c.parse)(c.json)) << c.key;
        EXPECT_TRUE(c.holdsExpected(wrapper)) << c.key << ": a member was read from another key";
    }
}

// Keys are case-sensitive: a member under another spelling is ignored and the default stays.
TEST(GameConfigWrapper, KeysAreExactAndAbsentMembersKeepTheirDefaults) {
    GameConfigWrapper wrapper;
    // The first two names differ from the real keys only in the case of their first letter. They
    // are ignored without failing the parse, and only LastDiffPenalty is taken.
    ASSERT_TRUE(wrapper.SetBotConfigFromJson(R"({"useLimits": true, "maxTimeBetweenMatches": 5, "LastDiffPenalty": 2})"));
    BotRemoteConfig expected;
    expected.LastDiffPenalty = 2.0f;
    // Comparing the whole record shows that no other member moved away from its default, including
    // the two misspelt ones.
    EXPECT_TRUE(wrapper.BotConfig == expected);

    ASSERT_TRUE(wrapper.SetLevelsConfigFromJson(R"({"levels": [{"rounds": [{"time": 30}]}]})"));
    EXPECT_EQ(wrapper.LevelsConfig.repeatAfter, 10);
    ASSERT_EQ(wrapper.LevelsConfig.levels.size(), 1u);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments. The two absent counts stay 0 beside the time of 30.
    EXPECT_TRUE((wrapper.LevelsConfig.levels[0].rounds == std::vector<RoundInfo>{RoundInfo{0, 0, 30}}));
}

// A member whose value its type does not have (a number beyond a 32-bit float, a difficulty or a label the
// enumeration lacks) keeps its default with a log line naming it; the rest of the record is read.
TEST(GameConfigWrapper, AValueOutsideItsMembersTypeKeepsTheDefault) {
    struct Case {
        KeyCase parse;
        // How many members of the JSON have to be refused, which equals the number of error lines
        // expected in the log.
        std::size_t refusedMembers;
    };
    // The rows put refused values next to accepted ones. A 32-bit float ends near 3.4028e38, so
    // 1e39 and -1e40 are refused while 3.4e38 is still read. For difficulties, 4 is accepted but 5
    // and -1 are not; for labels, 3 and -1 are refused.
    const Case cases[] = {
        {{"CommonConfig", &GameConfigWrapper::SetCommonConfigFromJson,
          R"({"priceMissClick": 1e39, "priceNoTry": 2.5, "adReward": 7})",
          [](const GameConfigWrapper& w) { return w.CommonConfig == CommonConfig{0, 7, 0.0f, 2.5f}; }},
         1},
        {{"BotConfigProduction", &GameConfigWrapper::SetBotConfigFromJson,
          R"({"MaxTimeBetweenMatches": -1e40, "LastDiffPenalty": 3})",
          [](const GameConfigWrapper& w) {
              return w.BotConfig.MaxTimeBetweenMatches == 30.0f && w.BotConfig.LastDiffPenalty == 3.0f;
          }},
         1},
        {{"Levels", &GameConfigWrapper::SetLevelsConfigFromJson,
          R"({"levels": [{"minDifficulty": 5, "maxDifficulty": 4}, {"minDifficulty": -1, "maxDifficulty": 2}]})",
          [](const GameConfigWrapper& w) {
              // Two members are refused, the 5 of the first level and the -1 of the second, and
              // both stay 0. Their neighbours 4 and 2 are kept, so a refused member costs neither
              // its level nor the list.
              const auto& levels = w.LevelsConfig.levels;
              return levels.size() == 2 && levels[0].minDifficulty == 0 && levels[0].maxDifficulty == 4 &&
                     levels[1].minDifficulty == 0 && levels[1].maxDifficulty == 2;
          }},
         2},
        {{"SimpleBankOffers", &GameConfigWrapper::SetSimpleBankOffersConfigFromJson,
          R"({"simple": [{"id": "coins_s", "amount": 500, "label": 3}]})",
          [](const GameConfigWrapper& w) {
              return w.SimpleBankOffersConfig ==
                     std::vector<SimpleBankOffer>{{0, "coins_s", 500, 0.0f, BankLabelType::Undefined}};
          }},
         1},
        {{"ComplexBankOffers", &GameConfigWrapper::SetComplexBankOffersConfigFromJson,
          R"({"complex": [{"id": "pack", "coins": 900, "label": -1, "price": 3.4e38}]})",
          [](const GameConfigWrapper& w) {
              return w.ComplexBankOffersConfig.size() == 1 && w.ComplexBankOffersConfig[0].coins == 900 &&
                     w.ComplexBankOffersConfig[0].label == BankLabelType::Undefined &&
                     w.ComplexBankOffersConfig[0].price == 3.4e38f;
          }},
         1},
    };
    for (const auto& [c, refusedMembers] : cases) {
        GameConfigWrapper wrapper;
        // A new capture for each case, so that the error count below covers this one parse only.
        ScopedLogCapture capture;
        ASSERT_TRUE((wrapper.*c.parse)(c.json)) << c.key;
        EXPECT_TRUE(c.holdsExpected(wrapper)) << c.key;
        EXPECT_EQ(capture.Count(LogLevel::Error), refusedMembers) << c.key;
        // The quote after the colon is where the name of the refused member begins, so this
        // matches a message about a member and not one about the whole key.
        EXPECT_TRUE(capture.Contains(std::string(c.key) + ": \"")) << c.key;
        EXPECT_TRUE(capture.Contains("its default is used")) << c.key;
    }
}

} // namespace
} // namespace twinspot
