#pragma once

#include "gameplay/bots/IBotParametersProvider.h"

namespace twinspot {

class PlayerPrefs;

// The developer cache of bot values in the preference store, active while "Bot.CacheActivated" is 1.
class BotPlayerPrefsParametersProvider final : public IBotParametersProvider {
public:
    static constexpr const char* CACHE_ACTIVATED_KEY = "Bot.CacheActivated";

    explicit BotPlayerPrefsParametersProvider(const PlayerPrefs& prefs) : _prefs(prefs) {}

    bool IsPossible() const override;
    bool UseLimits() const override;
    float MinChanceLimit() const override;
    float MaxChanceLimit() const override;
    float RoundTimeCurvePower() const override;
    float PlayerMatchCurvePower() const override;
    float BotMatchCurvePower() const override;
    float PrevMatchCurvePower() const override;
    float DiffWithPlayerCurvePower() const override;
    float MaxTimeBetweenMatches() const override;
    float LastDiffPenalty() const override;
    float SuperEasyCoefficient() const override;
    float EasyCoefficient() const override;
    float NormalCoefficient() const override;
    float HardCoefficient() const override;
    float SuperHardCoefficient() const override;

private:
    float Read(const char* key) const;
    const PlayerPrefs& _prefs;
};

// The bot record of the remote configuration, active once that record has been stored.
class BotRemoteConfigParametersProvider final : public IBotParametersProvider {
public:
    bool IsPossible() const override;
    bool UseLimits() const override;
    float MinChanceLimit() const override;
    float MaxChanceLimit() const override;
    float RoundTimeCurvePower() const override;
    float PlayerMatchCurvePower() const override;
    float BotMatchCurvePower() const override;
    float PrevMatchCurvePower() const override;
    float DiffWithPlayerCurvePower() const override;
    float MaxTimeBetweenMatches() const override;
    float LastDiffPenalty() const override;
    float SuperEasyCoefficient() const override;
    float EasyCoefficient() const override;
    float NormalCoefficient() const override;
    float HardCoefficient() const override;
    float SuperHardCoefficient() const override;
};

} // namespace twinspot
