/*
 * Computes the chance that a bot finds a difference, and resolves the tunable numbers behind it.
 * CalculateChance feeds the match state through five curves, averages the results by the weights
 * from Parameters, scales by GetDifficultyCoefficient and applies the optional limits. Both
 * lookups walk the same provider list and fall back to the stored values. FromJson fills those
 * stored values, Cache overwrites them with the resolved ones, and Reset copies them out to the
 * preference store.
 */
#include "gameplay/bots/BotConfiguration.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/bots/BotParameterKeys.h"
#include "gameplay/bots/BotParametersProviders.h"

namespace twinspot {

// The order of insertion matters: Parameters stops at the first possible provider, while
// GetDifficultyCoefficient lets a later one overwrite an earlier one. The preferences provider
// keeps a reference, so the store must outlive this object.
BotConfiguration::BotConfiguration(PlayerPrefs* prefs) : _prefs(prefs) {
    if (_prefs) {
        _parameterProviders.push_back(std::make_unique<BotPlayerPrefsParametersProvider>(*_prefs));
    }
    _parameterProviders.push_back(std::make_unique<BotRemoteConfigParametersProvider>());
}

BotParameters BotConfiguration::Parameters() const {
    for (const auto& provider : _parameterProviders) {
        if (provider->IsPossible()) {
            return provider->Parameters();
        }
    }
    return _parameters;
}

float BotConfiguration::GetDifficultyCoefficient(BotDifficulty difficulty) const {
    const auto raw = static_cast<int>(difficulty);
    // Checked before the lookup, so an invalid value raises instead of quietly receiving the
    // default coefficient.
    if (raw < 0 || raw >= BOT_DIFFICULTY_COUNT) {
        throw std::out_of_range("difficulty");
    }
    // A difficulty without a stored entry gets the default at once; the providers are not asked
    // for it.
    auto entry = _difficulties.find(difficulty);
    if (entry == _difficulties.end()) {
        return _defaultDifficultyConfiguration.Coefficient;
    }
    // Unlike the scalar values, the last possible provider wins here.
    float coefficient = entry->second.Coefficient;
    for (const auto& provider : _parameterProviders) {
        if (provider->IsPossible()) {
            coefficient = provider->Coefficient(difficulty);
        }
    }
    return coefficient;
}

// Returns the chance after limits and puts the value before limits into pureChance. roundLength
// and totalMatches are divisors, so both must be positive.
float BotConfiguration::CalculateChance(float currentTime, float roundLength, int botMatches, int playerMatches,
                                        int totalMatches, float timeAfterLastMatch, BotDifficulty difficulty,
                                        float& pureChance, BotLogInfo* logInfo) const {
    const auto total = static_cast<float>(totalMatches);
    const auto bot = static_cast<float>(botMatches);
    const auto player = static_cast<float>(playerMatches);
    const float r = _roundTimeCurve.Evaluate(currentTime / roundLength);
    const float p = _playerMatchCurve.Evaluate(player / total);
    const float b = _botMatchCurve.Evaluate(bot / total);
    // A lead of three finds is one unit. With bot 1 and player 4 the input is -1 and the curve
    // gives 0.25 * 4 = 1; with the counts swapped it gives 0.0625.
    const float l = _diffWithPlayerCurve.Evaluate((bot - player) / 3.0f);
    // Time since the last find is measured in average find intervals: 60 seconds and 5 differences
    // make 12 per find, so 6 seconds give 0.5 and the curve returns -0.2.
    const float s = _prevMatchCurve.Evaluate(timeAfterLastMatch / (roundLength / total));

    const BotParameters parameters = Parameters();
    const float pr = parameters.RoundTimeCurvePower;
    const float pp = parameters.PlayerMatchCurvePower;
    const float pb = parameters.BotMatchCurvePower;
    const float pl = parameters.DiffWithPlayerCurvePower;
    const float ps = parameters.PrevMatchCurvePower;
    const float powers = pr + pp + pb + pl + ps;
    // Dividing by the sum of the weights keeps the scale: doubling all five leaves the mean
    // unchanged. The weights must not sum to zero.
    const float mean = (r * pr + p * pp + b * pb + l * pl + s * ps) / powers;

    const float coefficient = GetDifficultyCoefficient(difficulty);
    // Applies only when the bot has one difference left, for example 4 found of 5.
    const float penalty = totalMatches == botMatches + 1 ? parameters.LastDiffPenalty : 0.0f;
    pureChance = coefficient * mean - penalty;
    if (logInfo) {
        *logInfo = BotLogInfo{r * pr, p * pp, b * pb, l * pl, s * ps, coefficient, penalty, powers};
    }
    if (!parameters.UseLimits) {
        return pureChance;
    }
    // With limits 0.1 and 0.9, a pure chance of 0.05 becomes 0, 0.5 stays, and 0.9 becomes 1
    // because the upper bound is inclusive.
    if (pureChance < parameters.MinChanceLimit) {
        return 0.0f;
    }
    if (pureChance >= parameters.MaxChanceLimit) {
        return 1.0f;
    }
    return pureChance;
}

bool BotConfiguration::UseCache() const {
    return _prefs && _prefs->GetInt(BotPlayerPrefsParametersProvider::CACHE_ACTIVATED_KEY, 0) == 1;
}

void BotConfiguration::SetUseCache(bool value) {
    if (_prefs) {
        _prefs->SetInt(BotPlayerPrefsParametersProvider::CACHE_ACTIVATED_KEY, value ? 1 : 0);
    }
}

// Each coefficient is resolved before its own entry is overwritten, and at() throws
// std::out_of_range if that entry is missing.
void BotConfiguration::Cache() {
    _parameters = Parameters();
    for (int i = 0; i < BOT_DIFFICULTY_COUNT; ++i) {
        const auto difficulty = static_cast<BotDifficulty>(i);
        const float coefficient = GetDifficultyCoefficient(difficulty);
        _difficulties.at(difficulty).Coefficient = coefficient;
    }
}

void BotConfiguration::Reset() {
    if (!_prefs) {
        return;
    }
    PlayerPrefs& prefs = *_prefs;
    prefs.SetInt(USE_LIMITS_PREFS_KEY, _parameters.UseLimits ? 1 : 0);
    for (const BotNumberKey& key : BOT_NUMBER_KEYS) {
        prefs.SetFloat(key.prefsKey, _parameters.*key.member);
    }
    for (int i = 0; i < BOT_DIFFICULTY_COUNT; ++i) {
        prefs.SetFloat(COEFFICIENT_PREFS_KEYS[static_cast<std::size_t>(i)],
                       _difficulties.at(static_cast<BotDifficulty>(i)).Coefficient);
    }
    prefs.Save();
}

// On failure the partly filled object is dropped, so a caller gets either a complete configuration
// or null.
std::unique_ptr<BotConfiguration> BotConfiguration::FromJson(std::string_view text, PlayerPrefs* prefs,
                                                             std::string& error) {
    auto config = std::make_unique<BotConfiguration>(prefs);
    try {
        const auto root = nlohmann::json::parse(text);
        // An absent key leaves the field's default in place; a value of the wrong type throws and
        // ends in the catch below.
        auto read = [&root](const char* key, auto& field) {
            if (auto it = root.find(key); it != root.end()) {
                field = it->get<std::remove_reference_t<decltype(field)>>();
            }
        };
        read(USE_LIMITS_ASSET_KEY, config->_parameters.UseLimits);
        for (const BotNumberKey& key : BOT_NUMBER_KEYS) {
            read(key.assetKey, config->_parameters.*key.member);
        }
        read("defaultCoefficient", config->_defaultDifficultyConfiguration.Coefficient);
        if (auto it = root.find("difficulties"); it != root.end()) {
            for (const auto& entry : it->get_ref<const nlohmann::json::array_t&>()) {
                const int raw = entry.at("difficulty").get<int>();
                // The range is checked before the cast, so only real enumerators become map keys.
                if (raw < 0 || raw >= BOT_DIFFICULTY_COUNT) {
                    error = "difficulty " + std::to_string(raw) + " does not exist";
                    return nullptr;
                }
                // A difficulty listed twice keeps its last coefficient.
                config->SetDifficulty(static_cast<BotDifficulty>(raw), entry.at("coefficient").get<float>());
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return config;
}

} // namespace twinspot
