#pragma once

#include <array>

#include "configs/ConfigRecords.h"
#include "gameplay/bots/BotDifficulty.h"

namespace twinspot {

// A number of the bot model with its key in the developer cache (the preference store) and in the asset.
struct BotNumberKey {
    float BotParameters::*member;
    const char* prefsKey;
    const char* assetKey;
};

// `UseLimits` is kept as an integer in the developer cache (1 is true).
inline constexpr const char* USE_LIMITS_PREFS_KEY = "UseLimits";
inline constexpr const char* USE_LIMITS_ASSET_KEY = "useLimits";

inline constexpr std::array<BotNumberKey, 9> BOT_NUMBER_KEYS = {{
    {&BotParameters::MinChanceLimit, "MinChanceLimit", "minChanceLimit"},
    {&BotParameters::MaxChanceLimit, "MaxChanceLimit", "maxChanceLimit"},
    {&BotParameters::RoundTimeCurvePower, "RoundTimeCurvePower", "roundTimeCurvePower"},
    {&BotParameters::PlayerMatchCurvePower, "PlayerMatchCurvePower", "playerMatchCurvePower"},
    {&BotParameters::BotMatchCurvePower, "BotMatchCurvePower", "botMatchCurvePower"},
    {&BotParameters::PrevMatchCurvePower, "PrevMatchCurvePower", "prevMatchCurvePower"},
    {&BotParameters::DiffWithPlayerCurvePower, "DiffWithPlayerCurvePower", "diffWithPlayerCurvePower"},
    {&BotParameters::MaxTimeBetweenMatches, "MaxTimeBetweenMatches", "maxTimeBetweenMatches"},
    {&BotParameters::LastDiffPenalty, "LastMatchPenalty", "lastDiffPenalty"},
}};

// The developer cache keys of the coefficients, indexed by `BotDifficulty`.
inline constexpr std::array<const char*, BOT_DIFFICULTY_COUNT> COEFFICIENT_PREFS_KEYS = {
    "SuperEasyDifficultKey", "EasyDifficultKey", "NormalDifficultKey", "HardDifficultKey", "SuperHardDifficultKey"};

// The remote record's coefficients, indexed by `BotDifficulty`.
inline constexpr std::array<float BotRemoteConfig::*, BOT_DIFFICULTY_COUNT> REMOTE_COEFFICIENTS = {
    &BotRemoteConfig::SuperEasyCoefficient, &BotRemoteConfig::EasyCoefficient, &BotRemoteConfig::NormalCoefficient,
    &BotRemoteConfig::HardCoefficient, &BotRemoteConfig::SuperHardCoefficient};

} // namespace twinspot
