#pragma once

#include <string>
#include <string_view>

#include "configs/ConfigRecords.h"

namespace twinspot {

// The eleven configuration records, the map's episodes, and one parser per remote key. A parser replaces its record and
// returns true, or leaves it untouched, logs why and returns false. Members are optional: an absent one
// keeps the value of a new record; a present one of the wrong type fails the parse.
class GameConfigWrapper {
public:
    PictureLibrary PicturesConfig;
    LevelBalanceLibrary LevelsConfig;
    BoostOffersMap BoostOffersConfig;
    std::vector<SimpleBankOffer> SimpleBankOffersConfig;
    std::vector<ComplexBankOffer> ComplexBankOffersConfig;
    twinspot::BackgroundLoadingConfig BackgroundLoadingConfig;
    twinspot::TournamentRewardsConfig TournamentRewardsConfig;
    twinspot::DailyRewardsConfig DailyRewardsConfig;
    twinspot::StartProfile StartProfileConfig;
    twinspot::CommonConfig CommonConfig;
    BotRemoteConfig BotConfig;
    twinspot::EpisodesConfig EpisodesConfig;

    bool SetPicturesConfigFromJson(std::string_view json);
    bool SetLevelsConfigFromJson(std::string_view json);
    bool SetBoostOffersConfigFromJson(std::string_view json);
    bool SetSimpleBankOffersConfigFromJson(std::string_view json);
    bool SetComplexBankOffersConfigFromJson(std::string_view json);
    bool SetBackgroundLoadingConfigFromJson(std::string_view json);
    bool SetTournamentRewardsConfigFromJson(std::string_view json);
    bool SetDailyRewardsConfigFromJson(std::string_view json);
    bool SetStartProfileConfigFromJson(std::string_view json);
    bool SetCommonConfigFromJson(std::string_view json);
    bool SetBotConfigFromJson(std::string_view json);
    bool SetEpisodesConfigFromJson(std::string_view json);
};

} // namespace twinspot
