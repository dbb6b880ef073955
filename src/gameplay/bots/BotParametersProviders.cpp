#include "gameplay/bots/BotParametersProviders.h"

#include "configs/RemoteConfigController.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {

bool BotPlayerPrefsParametersProvider::IsPossible() const { return _prefs.GetInt(CACHE_ACTIVATED_KEY, 0) == 1; }
bool BotPlayerPrefsParametersProvider::UseLimits() const { return _prefs.GetInt("UseLimits", 0) == 1; }
float BotPlayerPrefsParametersProvider::Read(const char* key) const { return _prefs.GetFloat(key, 0.0f); }
float BotPlayerPrefsParametersProvider::MinChanceLimit() const { return Read("MinChanceLimit"); }
float BotPlayerPrefsParametersProvider::MaxChanceLimit() const { return Read("MaxChanceLimit"); }
float BotPlayerPrefsParametersProvider::RoundTimeCurvePower() const { return Read("RoundTimeCurvePower"); }
float BotPlayerPrefsParametersProvider::PlayerMatchCurvePower() const { return Read("PlayerMatchCurvePower"); }
float BotPlayerPrefsParametersProvider::BotMatchCurvePower() const { return Read("BotMatchCurvePower"); }
float BotPlayerPrefsParametersProvider::PrevMatchCurvePower() const { return Read("PrevMatchCurvePower"); }
float BotPlayerPrefsParametersProvider::DiffWithPlayerCurvePower() const { return Read("DiffWithPlayerCurvePower"); }
float BotPlayerPrefsParametersProvider::MaxTimeBetweenMatches() const { return Read("MaxTimeBetweenMatches"); }
float BotPlayerPrefsParametersProvider::LastDiffPenalty() const { return Read("LastMatchPenalty"); }
float BotPlayerPrefsParametersProvider::SuperEasyCoefficient() const { return Read("SuperEasyDifficultKey"); }
float BotPlayerPrefsParametersProvider::EasyCoefficient() const { return Read("EasyDifficultKey"); }
float BotPlayerPrefsParametersProvider::NormalCoefficient() const { return Read("NormalDifficultKey"); }
float BotPlayerPrefsParametersProvider::HardCoefficient() const { return Read("HardDifficultKey"); }
float BotPlayerPrefsParametersProvider::SuperHardCoefficient() const { return Read("SuperHardDifficultKey"); }

namespace {
const BotRemoteConfig& Remote() { return *RemoteConfigController::BotRemoteConfig; }
} // namespace

bool BotRemoteConfigParametersProvider::IsPossible() const {
    return RemoteConfigController::BotRemoteConfig.has_value();
}
bool BotRemoteConfigParametersProvider::UseLimits() const { return Remote().UseLimits; }
float BotRemoteConfigParametersProvider::MinChanceLimit() const { return Remote().MinChanceLimit; }
float BotRemoteConfigParametersProvider::MaxChanceLimit() const { return Remote().MaxChanceLimit; }
float BotRemoteConfigParametersProvider::RoundTimeCurvePower() const { return Remote().RoundTimeCurvePower; }
float BotRemoteConfigParametersProvider::PlayerMatchCurvePower() const { return Remote().PlayerMatchCurvePower; }
float BotRemoteConfigParametersProvider::BotMatchCurvePower() const { return Remote().BotMatchCurvePower; }
float BotRemoteConfigParametersProvider::PrevMatchCurvePower() const { return Remote().PrevMatchCurvePower; }
float BotRemoteConfigParametersProvider::DiffWithPlayerCurvePower() const { return Remote().DiffWithPlayerCurvePower; }
float BotRemoteConfigParametersProvider::MaxTimeBetweenMatches() const { return Remote().MaxTimeBetweenMatches; }
float BotRemoteConfigParametersProvider::LastDiffPenalty() const { return Remote().LastDiffPenalty; }
float BotRemoteConfigParametersProvider::SuperEasyCoefficient() const { return Remote().SuperEasyCoefficient; }
float BotRemoteConfigParametersProvider::EasyCoefficient() const { return Remote().EasyCoefficient; }
float BotRemoteConfigParametersProvider::NormalCoefficient() const { return Remote().NormalCoefficient; }
float BotRemoteConfigParametersProvider::HardCoefficient() const { return Remote().HardCoefficient; }
float BotRemoteConfigParametersProvider::SuperHardCoefficient() const { return Remote().SuperHardCoefficient; }

} // namespace twinspot
