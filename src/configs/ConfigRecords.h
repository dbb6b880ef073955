#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace twinspot {

// "Pictures": the numbers of the pictures that make up the catalogue.
struct PictureLibrary {
    std::vector<std::int32_t> pictures;

    friend bool operator==(const PictureLibrary&, const PictureLibrary&) = default;
};

struct RoundInfo {
    std::int32_t pictureCount = 0;
    std::int32_t differenceCount = 0;
    std::int32_t time = 0;

    friend bool operator==(const RoundInfo&, const RoundInfo&) = default;
};

// The values of the bot difficulty enumeration: 0 super-easy, 1 easy, 2 normal, 3 hard, 4 super-hard.
inline constexpr std::int32_t MIN_BOT_DIFFICULTY = 0;
inline constexpr std::int32_t MAX_BOT_DIFFICULTY = 4;

struct LevelBalanceInfo {
    std::int32_t minDifficulty = 0;
    std::int32_t maxDifficulty = 0;
    std::vector<RoundInfo> rounds;
    bool easyMode = false;
    bool hardMode = false;

    friend bool operator==(const LevelBalanceInfo&, const LevelBalanceInfo&) = default;
};

// "Levels": the balance of every level. Levels past the list repeat the range from repeatAfter on.
struct LevelBalanceLibrary {
    std::int32_t repeatAfter = 10;
    std::vector<LevelBalanceInfo> levels;

    // The balance of a zero-based level number; nullptr when there is none (no levels, negative number).
    const LevelBalanceInfo* GetLevelBalanceInfo(std::int32_t levelNum) const;
    // How many times the player has gone round the repeating range, counted from 1.
    std::int32_t GetLoopNumber(std::int32_t level) const;

    friend bool operator==(const LevelBalanceLibrary&, const LevelBalanceLibrary&) = default;
};

struct EpisodeConfigItem {
    std::int32_t levelCount = 0;

    friend bool operator==(const EpisodeConfigItem&, const EpisodeConfigItem&) = default;
};

// "Episodes": the number of levels of each episode of the map, in map order.
struct EpisodesConfig {
    std::vector<EpisodeConfigItem> episodes;

    // The level count of each episode, in order.
    std::vector<std::int32_t> LevelCounts() const;

    friend bool operator==(const EpisodesConfig&, const EpisodesConfig&) = default;
};

// "BoostOffers" entries: an offered good ("energy", "zoom", "aim", "compass") for coins.
struct BoostOffer {
    std::string type;
    std::int32_t count = 0;
    float price = 0.0f;
    std::int32_t unlimited = 0;
    bool inGame = false;

    friend bool operator==(const BoostOffer&, const BoostOffer&) = default;
};

enum class BankLabelType : std::int32_t {
    Undefined = 0,
    MostPopular = 1,
    BestValue = 2
};

struct SimpleBankOffer {
    std::int32_t offerType = 0;
    std::string id;
    std::int32_t amount = 0;
    float price = 0.0f;
    BankLabelType label = BankLabelType::Undefined;

    friend bool operator==(const SimpleBankOffer&, const SimpleBankOffer&) = default;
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

    friend bool operator==(const ComplexBankOffer&, const ComplexBankOffer&) = default;
};

struct BackgroundLoadingConfigItem {
    std::int32_t diffCount = 0;
    std::int32_t count = 0;

    friend bool operator==(const BackgroundLoadingConfigItem&, const BackgroundLoadingConfigItem&) = default;
};

// "BackgroundLoadingConfig": how many pictures of each difference count to keep preloaded.
struct BackgroundLoadingConfig {
    std::vector<BackgroundLoadingConfigItem> items;

    friend bool operator==(const BackgroundLoadingConfig&, const BackgroundLoadingConfig&) = default;
};

// A currency id (or "Clock") and the amount granted.
struct RewardItemInfo {
    std::string type;
    std::int32_t amount = 0;

    friend bool operator==(const RewardItemInfo&, const RewardItemInfo&) = default;
};

struct TournamentRewardsItem {
    std::vector<RewardItemInfo> items;

    friend bool operator==(const TournamentRewardsItem&, const TournamentRewardsItem&) = default;
};

// "TournamentRewards": rewards by final place.
struct TournamentRewardsConfig {
    std::vector<TournamentRewardsItem> ranks;
    std::int32_t lastRewardForNextPlaces = 0;

    // The rewards of a zero-based place, or nullptr; rewardRank is the rank used, or -1.
    const std::vector<RewardItemInfo>* GetRewardByPlace(std::int32_t place, std::int32_t& rewardRank) const;
    std::int32_t GetClampedPlace(std::int32_t place) const;

    friend bool operator==(const TournamentRewardsConfig&, const TournamentRewardsConfig&) = default;
};

struct DailyRewardItemData {
    std::int32_t day = 0;
    std::vector<RewardItemInfo> items;

    friend bool operator==(const DailyRewardItemData&, const DailyRewardItemData&) = default;
};

struct DailyRewardsConfig {
    std::vector<DailyRewardItemData> items;

    friend bool operator==(const DailyRewardsConfig&, const DailyRewardsConfig&) = default;
};

// A currency id and its start balance.
struct StartResource {
    std::string Type;
    float Value = 0.0f;

    friend bool operator==(const StartResource&, const StartResource&) = default;
};

struct StartProfile {
    std::vector<StartResource> Resources;

    friend bool operator==(const StartProfile&, const StartProfile&) = default;
};

struct CommonConfig {
    std::int32_t energyRefillPrice = 0;
    std::int32_t adReward = 0;
    float priceMissClick = 0.0f;
    float priceNoTry = 0.0f;

    friend bool operator==(const CommonConfig&, const CommonConfig&) = default;
};

// The bot model's scalar tunable values, as its asset stores them and as each source that may override
// the asset supplies them (the coefficients per difficulty are kept apart). New asset values.
struct BotParameters {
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

    friend bool operator==(const BotParameters&, const BotParameters&) = default;
};

// "BotConfigProduction": the bot model's tunable numbers.
struct BotRemoteConfig : BotParameters {
    float SuperEasyCoefficient = 0.0f;
    float EasyCoefficient = 0.0f;
    float NormalCoefficient = 0.0f;
    float HardCoefficient = 0.0f;
    float SuperHardCoefficient = 0.0f;

    friend bool operator==(const BotRemoteConfig&, const BotRemoteConfig&) = default;
};

using BoostOffersMap = std::map<std::string, std::vector<BoostOffer>>;

} // namespace twinspot
