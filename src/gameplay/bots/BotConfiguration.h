#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/bots/BotCurves.h"
#include "gameplay/bots/BotDifficulty.h"
#include "gameplay/bots/IBotParametersProvider.h"

namespace twinspot {

class PlayerPrefs;

struct BotDifficultyConfiguration {
    BotDifficulty Difficulty = BotDifficulty::SuperEasy;
    float Coefficient = 0.0f;
};

using BotDifficulties = std::map<BotDifficulty, BotDifficultyConfiguration>;

// What one chance calculation was made of, for the developer's bot simulator.
struct BotLogInfo {
    float rT = 0.0f;
    float pM = 0.0f;
    float bM = 0.0f;
    float dBp = 0.0f;
    float pMt = 0.0f;
    float d = 0.0f;
    float lDp = 0.0f;
    float pwrs = 0.0f;
};

// The bot behaviour model: the chance that a bot finds a difference in the coming second. Values are
// resolved anew on every call: the developer cache in the preference store wins for the scalar values,
// the remote configuration wins for the difficulty coefficients, the asset's own values come last.
class BotConfiguration {
public:
    static constexpr const char* RESOURCE_NAME = "BotConfiguration";

    // prefs may be null: then only the remote configuration can override the asset.
    explicit BotConfiguration(PlayerPrefs* prefs);

    // Reads the asset's stored values from JSON; members are optional. Empty with an error on bad input.
    static std::unique_ptr<BotConfiguration> FromJson(std::string_view json, PlayerPrefs* prefs, std::string& error);

    // The scalar values as a match uses them: those of the first possible provider, else the stored ones.
    BotParameters Parameters() const;
    // The asset's own scalar values.
    BotParameters& StoredParameters() { return _parameters; }
    const BotParameters& StoredParameters() const { return _parameters; }
    void SetDifficulty(BotDifficulty difficulty, float coefficient) { _difficulties[difficulty] = {difficulty, coefficient}; }
    void SetDefaultCoefficient(float coefficient) { _defaultDifficultyConfiguration.Coefficient = coefficient; }

    // Raises std::out_of_range naming "difficulty" for a value outside the enumeration.
    float GetDifficultyCoefficient(BotDifficulty difficulty) const;

    float CalculateChance(float currentTime, float roundLength, int botMatches, int playerMatches, int totalMatches,
                          float timeAfterLastMatch, BotDifficulty difficulty, float& pureChance,
                          BotLogInfo* logInfo = nullptr) const;

    // The developer cache switch, "Bot.CacheActivated" in the preference store.
    bool UseCache() const;
    void SetUseCache(bool value);
    // Writes every resolved value into the stored fields (the five difficulty entries must exist).
    void Cache();
    // Writes the stored values into the developer cache keys and saves the store.
    void Reset();

    const BotDifficultyConfiguration& DefaultDifficultyConfiguration() const { return _defaultDifficultyConfiguration; }
    const BotDifficulties& Difficulties() const { return _difficulties; }

private:
    BotParameters _parameters;
    BotDifficultyConfiguration _defaultDifficultyConfiguration;
    BotDifficulties _difficulties;

    PlayerPrefs* _prefs;
    std::vector<std::unique_ptr<IBotParametersProvider>> _parameterProviders;
    RoundTimeFunction _roundTimeCurve;
    PlayerMatchesFunction _playerMatchCurve;
    BotMatchesFunction _botMatchCurve;
    LastMatchWasFoundFunction _prevMatchCurve;
    DifferenceWithPlayerFunction _diffWithPlayerCurve;
};

} // namespace twinspot
