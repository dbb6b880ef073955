#pragma once

#include "gameplay/bots/IBotParametersProvider.h"

namespace twinspot {

class PlayerPrefs;

// The developer cache of bot values in the preference store, active while "Bot.CacheActivated" is 1.
// Missing keys read as 0 (false).
class BotPlayerPrefsParametersProvider final : public IBotParametersProvider {
public:
    static constexpr const char* CACHE_ACTIVATED_KEY = "Bot.CacheActivated";

    explicit BotPlayerPrefsParametersProvider(const PlayerPrefs& prefs) : _prefs(prefs) {}

    bool IsPossible() const override;
    BotParameters Parameters() const override;
    float Coefficient(BotDifficulty difficulty) const override;

private:
    const PlayerPrefs& _prefs;
};

// The bot record of the remote configuration, active once that record has been stored.
class BotRemoteConfigParametersProvider final : public IBotParametersProvider {
public:
    bool IsPossible() const override;
    BotParameters Parameters() const override;
    float Coefficient(BotDifficulty difficulty) const override;
};

} // namespace twinspot
