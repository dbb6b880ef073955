#pragma once

#include <optional>

#include "configs/ConfigRecords.h"
#include "userdata/IStartProfileSource.h"

namespace twinspot {

// The configuration records as fetched at start-up, shared by every consumer. DataLoaded turns true
// once, after all eleven records are stored. A fresh player record takes its balances from here.
class RemoteConfigController final : public IStartProfileSource {
public:
    BoostOffersMap BoostOffers;
    std::vector<SimpleBankOffer> SimpleBankOffers;
    std::vector<ComplexBankOffer> ComplexBankOffers;
    twinspot::LevelBalanceLibrary LevelBalanceLibrary;
    twinspot::PictureLibrary PictureLibrary;
    twinspot::BackgroundLoadingConfig BackgroundLoadingConfig;
    twinspot::TournamentRewardsConfig TournamentRewardsConfig;
    twinspot::DailyRewardsConfig DailyRewardsConfig;
    twinspot::StartProfile StartProfile;
    twinspot::CommonConfig CommonConfig;
    twinspot::BotRemoteConfig BotConfig;
    // The map's episodes; empty when the configuration has no "Episodes" key.
    twinspot::EpisodesConfig EpisodesConfig;
    bool DataLoaded = false;

    bool IsStartProfileLoaded() const override { return DataLoaded; }
    std::vector<Balance> StartBalances() const override;

    // The bot model reads its numbers from here, without injection; empty until the record is stored.
    static std::optional<twinspot::BotRemoteConfig> BotRemoteConfig;
};

} // namespace twinspot
