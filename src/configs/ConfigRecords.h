#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace twinspot {

// "Pictures": the numbers of the pictures that make up the catalogue.
struct PictureLibrary {
    std::vector<std::int32_t> pictures;
};

struct RoundInfo {
    std::int32_t pictureCount = 0;
    std::int32_t differenceCount = 0;
    std::int32_t time = 0;
};

struct LevelBalanceInfo {
    std::int32_t minDifficulty = 0;
    std::int32_t maxDifficulty = 0;
    std::vector<RoundInfo> rounds;
    bool easyMode = false;
    bool hardMode = false;
};

// "Levels": the balance of every level. Levels past the list repeat the range from repeatAfter on.
struct LevelBalanceLibrary {
    std::int32_t repeatAfter = 10;
    std::vector<LevelBalanceInfo> levels;

    // The balance of a zero-based level number; nullptr when there is none (no levels, negative number).
    const LevelBalanceInfo* GetLevelBalanceInfo(std::int32_t levelNum) const;
    // How many times the player has gone round the repeating range, counted from 1.
    std::int32_t GetLoopNumber(std::int32_t level) const;
};

// "BoostOffers" entries: an offered good ("energy", "zoom", "aim", "compass") for coins.
struct BoostOffer {
    std::string type;
    std::int32_t count = 0;
    float price = 0.0f;
    std::int32_t unlimited = 0;
    bool inGame = false;
};

enum class BankLabelType : std::int32_t { Undefined = 0, MostPopular = 1, BestValue = 2 };

struct SimpleBankOffer {
    std::int32_t offerType = 0;
    std::string id;
    std::int32_t amount = 0;
    float price = 0.0f;
    BankLabelType label = BankLabelType::Undefined;
};

struct ComplexBankOffer {
    std::int32_t offerType = 0;
    std::int32_t type = 0;
    std::string id;
    std::int32_t coins = 0;
    float price = 0.0f;
    BankLabelType label = BankLabelType::Undefined;
    std::int32_t energy = 0;
    std::int32_t zoom = 0;
    std::int32_t aim = 0;
    std::int32_t compass = 0;
};

struct BackgroundLoadingConfigItem {
    std::int32_t diffCount = 0;
    std::int32_t count = 0;
};

// "BackgroundLoadingConfig": how many pictures of each difference count to keep preloaded.
struct BackgroundLoadingConfig {
    std::vector<BackgroundLoadingConfigItem> items;
};

// A currency id (or "Clock") and the amount granted.
struct RewardItemInfo {
    std::string type;
    std::int32_t amount = 0;
};

struct TournamentRewardsItem {
    std::vector<RewardItemInfo> items;
};

// "TournamentRewards": rewards by final place.
struct TournamentRewardsConfig {
    std::vector<TournamentRewardsItem> ranks;
    std::int32_t lastRewardForNextPlaces = 0;

    // The rewards of a zero-based place, or nullptr; rewardRank is the rank used, or -1.
    const std::vector<RewardItemInfo>* GetRewardByPlace(std::int32_t place, std::int32_t& rewardRank) const;
    std::int32_t GetClampedPlace(std::int32_t place) const;
};

struct DailyRewardItemData {
    std::int32_t day = 0;
    std::vector<RewardItemInfo> items;
};

struct DailyRewardsConfig {
    std::vector<DailyRewardItemData> items;
};

// A currency id and its start balance.
struct StartResource {
    std::string Type;
    float Value = 0.0f;
};

struct StartProfile {
    std::vector<StartResource> Resources;
};

struct CommonConfig {
    std::int32_t energyRefillPrice = 0;
    std::int32_t adReward = 0;
    float priceMissClick = 0.0f;
    float priceNoTry = 0.0f;
};

// "BotConfigProduction": the bot model's tunable numbers.
struct BotRemoteConfig {
    bool UseLimits = false;
    float MinChanceLimit = 0.0f;
    float MaxChanceLimit = 0.0f;
    float RoundTimeCurvePower = 1.0f;
    float PlayerMatchCurvePower = 1.0f;
    float BotMatchCurvePower = 1.0f;
    float PrevMatchCurvePower = 1.0f;
    float DiffWithPlayerCurvePower = 1.0f;
    float MaxTimeBetweenMatches = 30.0f;
    float LastDiffPenalty = 0.0f;
    float SuperEasyCoefficient = 0.0f;
    float EasyCoefficient = 0.0f;
    float NormalCoefficient = 0.0f;
    float HardCoefficient = 0.0f;
    float SuperHardCoefficient = 0.0f;
};

using BoostOffersMap = std::map<std::string, std::vector<BoostOffer>>;

} // namespace twinspot
