/*
 * Implements the two override sources for bot values, one reading the preference store and one the
 * remote record. Both read their source on each call, so changes there show up immediately.
 */
#include "gameplay/bots/BotParametersProviders.h"

#include <cstddef>

#include "configs/RemoteConfigController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/bots/BotParameterKeys.h"

namespace twinspot {

bool BotPlayerPrefsParametersProvider::IsPossible() const { return _prefs.GetInt(CACHE_ACTIVATED_KEY, 0) == 1; }

BotParameters BotPlayerPrefsParametersProvider::Parameters() const {
    BotParameters parameters;
    parameters.UseLimits = _prefs.GetInt(USE_LIMITS_PREFS_KEY, 0) == 1;
    for (const BotNumberKey& key : BOT_NUMBER_KEYS) {
        parameters.*key.member = _prefs.GetFloat(key.prefsKey, 0.0f);
    }
    return parameters;
}

float BotPlayerPrefsParametersProvider::Coefficient(BotDifficulty difficulty) const {
    // The cast turns a negative value into a huge index, so at() throws for it as well as for
    // values past the table.
    return _prefs.GetFloat(COEFFICIENT_PREFS_KEYS.at(static_cast<std::size_t>(difficulty)), 0.0f);
}

bool BotRemoteConfigParametersProvider::IsPossible() const {
    return RemoteConfigController::BotRemoteConfig.has_value();
}

// The optional is dereferenced without a check, so IsPossible must have returned true first.
BotParameters BotRemoteConfigParametersProvider::Parameters() const { return *RemoteConfigController::BotRemoteConfig; }

float BotRemoteConfigParametersProvider::Coefficient(BotDifficulty difficulty) const {
    const BotRemoteConfig& remote = *RemoteConfigController::BotRemoteConfig;
    return remote.*REMOTE_COEFFICIENTS.at(static_cast<std::size_t>(difficulty));
}

} // namespace twinspot
