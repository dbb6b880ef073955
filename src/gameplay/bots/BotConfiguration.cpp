#include "gameplay/bots/BotConfiguration.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/bots/BotParametersProviders.h"

namespace twinspot {

BotConfiguration::BotConfiguration(PlayerPrefs* prefs) : _prefs(prefs) {
    if (_prefs) {
        _parameterProviders.push_back(std::make_unique<BotPlayerPrefsParametersProvider>(*_prefs));
    }
    _parameterProviders.push_back(std::make_unique<BotRemoteConfigParametersProvider>());
}

template <class Read>
auto BotConfiguration::Resolve(Read read, decltype(read(std::declval<const IBotParametersProvider&>())) stored) const {
    for (const auto& provider : _parameterProviders) {
        if (provider->IsPossible()) {
            return read(*provider);
        }
    }
    return stored;
}

bool BotConfiguration::UseLimits() const {
    return Resolve([](const IBotParametersProvider& p) { return p.UseLimits(); }, _useLimits);
}
float BotConfiguration::MinChanceLimit() const {
    return Resolve([](const IBotParametersProvider& p) { return p.MinChanceLimit(); }, _minChanceLimit);
}
float BotConfiguration::MaxChanceLimit() const {
    return Resolve([](const IBotParametersProvider& p) { return p.MaxChanceLimit(); }, _maxChanceLimit);
}
float BotConfiguration::RoundTimeCurvePower() const {
    return Resolve([](const IBotParametersProvider& p) { return p.RoundTimeCurvePower(); }, _roundTimeCurvePower);
}
float BotConfiguration::PlayerMatchCurvePower() const {
    return Resolve([](const IBotParametersProvider& p) { return p.PlayerMatchCurvePower(); }, _playerMatchCurvePower);
}
float BotConfiguration::BotMatchCurvePower() const {
    return Resolve([](const IBotParametersProvider& p) { return p.BotMatchCurvePower(); }, _botMatchCurvePower);
}
float BotConfiguration::PrevMatchCurvePower() const {
    return Resolve([](const IBotParametersProvider& p) { return p.PrevMatchCurvePower(); }, _prevMatchCurvePower);
}
float BotConfiguration::DiffWithPlayerCurvePower() const {
    return Resolve([](const IBotParametersProvider& p) { return p.DiffWithPlayerCurvePower(); },
                   _diffWithPlayerCurvePower);
}
float BotConfiguration::MaxTimeBetweenMatches() const {
    return Resolve([](const IBotParametersProvider& p) { return p.MaxTimeBetweenMatches(); }, _maxTimeBetweenMatches);
}
float BotConfiguration::LastDiffPenalty() const {
    return Resolve([](const IBotParametersProvider& p) { return p.LastDiffPenalty(); }, _lastDiffPenalty);
}

float BotConfiguration::ProviderCoefficient(const IBotParametersProvider& provider, BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::SuperEasy:
        return provider.SuperEasyCoefficient();
    case BotDifficulty::Easy:
        return provider.EasyCoefficient();
    case BotDifficulty::Normal:
        return provider.NormalCoefficient();
    case BotDifficulty::Hard:
        return provider.HardCoefficient();
    case BotDifficulty::SuperHard:
        return provider.SuperHardCoefficient();
    }
    throw std::out_of_range("difficulty");
}

float BotConfiguration::GetDifficultyCoefficient(BotDifficulty difficulty) const {
    const auto raw = static_cast<int>(difficulty);
    if (raw < 0 || raw >= BOT_DIFFICULTY_COUNT) {
        throw std::out_of_range("difficulty");
    }
    auto entry = _difficulties.find(difficulty);
    if (entry == _difficulties.end()) {
        return _defaultDifficultyConfiguration.Coefficient;
    }
    // Unlike the scalar values, the last possible provider wins here.
    float coefficient = entry->second.Coefficient;
    for (const auto& provider : _parameterProviders) {
        if (provider->IsPossible()) {
            coefficient = ProviderCoefficient(*provider, difficulty);
        }
    }
    return coefficient;
}

float BotConfiguration::CalculateChance(float currentTime, float roundLength, int botMatches, int playerMatches,
                                        int totalMatches, float timeAfterLastMatch, BotDifficulty difficulty,
                                        float& pureChance, BotLogInfo* logInfo) const {
    const auto total = static_cast<float>(totalMatches);
    const auto bot = static_cast<float>(botMatches);
    const auto player = static_cast<float>(playerMatches);
    const float r = _roundTimeCurve.Evaluate(currentTime / roundLength);
    const float p = _playerMatchCurve.Evaluate(player / total);
    const float b = _botMatchCurve.Evaluate(bot / total);
    const float l = _diffWithPlayerCurve.Evaluate((bot - player) / 3.0f);
    const float s = _prevMatchCurve.Evaluate(timeAfterLastMatch / (roundLength / total));

    const float pr = RoundTimeCurvePower();
    const float pp = PlayerMatchCurvePower();
    const float pb = BotMatchCurvePower();
    const float pl = DiffWithPlayerCurvePower();
    const float ps = PrevMatchCurvePower();
    const float powers = pr + pp + pb + pl + ps;
    const float mean = (r * pr + p * pp + b * pb + l * pl + s * ps) / powers;

    const float coefficient = GetDifficultyCoefficient(difficulty);
    const float penalty = totalMatches == botMatches + 1 ? LastDiffPenalty() : 0.0f;
    pureChance = coefficient * mean - penalty;
    if (logInfo) {
        *logInfo = BotLogInfo{r * pr, p * pp, b * pb, l * pl, s * ps, coefficient, penalty, powers};
    }
    if (!UseLimits()) {
        return pureChance;
    }
    if (pureChance < MinChanceLimit()) {
        return 0.0f;
    }
    if (pureChance >= MaxChanceLimit()) {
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

void BotConfiguration::Cache() {
    _useLimits = UseLimits();
    _minChanceLimit = MinChanceLimit();
    _maxChanceLimit = MaxChanceLimit();
    _roundTimeCurvePower = RoundTimeCurvePower();
    _playerMatchCurvePower = PlayerMatchCurvePower();
    _botMatchCurvePower = BotMatchCurvePower();
    _prevMatchCurvePower = PrevMatchCurvePower();
    _diffWithPlayerCurvePower = DiffWithPlayerCurvePower();
    _maxTimeBetweenMatches = MaxTimeBetweenMatches();
    _lastDiffPenalty = LastDiffPenalty();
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
    prefs.SetInt("UseLimits", _useLimits ? 1 : 0);
    prefs.SetFloat("MinChanceLimit", _minChanceLimit);
    prefs.SetFloat("MaxChanceLimit", _maxChanceLimit);
    prefs.SetFloat("RoundTimeCurvePower", _roundTimeCurvePower);
    prefs.SetFloat("PlayerMatchCurvePower", _playerMatchCurvePower);
    prefs.SetFloat("BotMatchCurvePower", _botMatchCurvePower);
    prefs.SetFloat("PrevMatchCurvePower", _prevMatchCurvePower);
    prefs.SetFloat("DiffWithPlayerCurvePower", _diffWithPlayerCurvePower);
    prefs.SetFloat("MaxTimeBetweenMatches", _maxTimeBetweenMatches);
    prefs.SetFloat("LastMatchPenalty", _lastDiffPenalty);
    static constexpr const char* COEFFICIENT_KEYS[BOT_DIFFICULTY_COUNT] = {
        "SuperEasyDifficultKey", "EasyDifficultKey", "NormalDifficultKey", "HardDifficultKey", "SuperHardDifficultKey"};
    for (int i = 0; i < BOT_DIFFICULTY_COUNT; ++i) {
        prefs.SetFloat(COEFFICIENT_KEYS[i], _difficulties.at(static_cast<BotDifficulty>(i)).Coefficient);
    }
    prefs.Save();
}

std::unique_ptr<BotConfiguration> BotConfiguration::FromJson(std::string_view text, PlayerPrefs* prefs,
                                                             std::string& error) {
    auto config = std::make_unique<BotConfiguration>(prefs);
    try {
        const auto root = nlohmann::json::parse(text);
        auto read = [&root](const char* key, auto& field) {
            if (auto it = root.find(key); it != root.end()) {
                field = it->get<std::remove_reference_t<decltype(field)>>();
            }
        };
        read("useLimits", config->_useLimits);
        read("minChanceLimit", config->_minChanceLimit);
        read("maxChanceLimit", config->_maxChanceLimit);
        read("roundTimeCurvePower", config->_roundTimeCurvePower);
        read("playerMatchCurvePower", config->_playerMatchCurvePower);
        read("botMatchCurvePower", config->_botMatchCurvePower);
        read("prevMatchCurvePower", config->_prevMatchCurvePower);
        read("diffWithPlayerCurvePower", config->_diffWithPlayerCurvePower);
        read("maxTimeBetweenMatches", config->_maxTimeBetweenMatches);
        read("lastDiffPenalty", config->_lastDiffPenalty);
        read("defaultCoefficient", config->_defaultDifficultyConfiguration.Coefficient);
        if (auto it = root.find("difficulties"); it != root.end()) {
            for (const auto& entry : it->get_ref<const nlohmann::json::array_t&>()) {
                const int raw = entry.at("difficulty").get<int>();
                if (raw < 0 || raw >= BOT_DIFFICULTY_COUNT) {
                    error = "difficulty " + std::to_string(raw) + " does not exist";
                    return nullptr;
                }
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
