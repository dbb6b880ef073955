/*
 * Signs in by device id and turns the reply into a flag, a player id and one of two events. Start
 * and Reload both go through LoginWithDeviceId, whose guarded replies end in OnLoginSuccess or
 * OnLoginError.
 */
#include "services/backend/PlayFabLogin.h"

#include "core/log/Log.h"
#include "platform/backend/client/PlayFabClient.h"

namespace twinspot {

PlayFabLogin::PlayFabLogin(PlayFabClient& client, std::string deviceId, bool isLoginOnStart)
    : _client(client), _deviceId(std::move(deviceId)), _isLoginOnStart(isLoginOnStart) {}

void PlayFabLogin::Start() {
    if (_isLoginOnStart) {
        LoginWithDeviceId();
    }
}

void PlayFabLogin::LoginWithDeviceId() {
    _client.LoginWithAndroidDeviceID(
        _deviceId, true, _guard.Guard([this](const protocol::LoginResult& result) { OnLoginSuccess(result); }),
        _guard.Guard([this](const PlayFabError& error) { OnLoginError(error); }));
}

void PlayFabLogin::Reload() {
    // The player id stays as it was until the next success, so IsLogged has to be asked before
    // relying on it.
    _isLogged = false;
    if (_isLoginOnStart) {
        LoginWithDeviceId();
    }
}

void PlayFabLogin::OnLoginSuccess(const protocol::LoginResult& result) {
    Log::Info("PlayFabLogin", "PlayFab login success.");
    _isLogged = true;
    _playerPlayfabId = result.PlayFabId;
    // Raised last, so that listeners find IsLogged true and the new id in place.
    _playFabLogged.Invoke();
}

void PlayFabLogin::OnLoginError(const PlayFabError& error) {
    Log::Error("PlayFabLogin", "PlayFab login error:" + error.GenerateErrorReport("LoginWithAndroidDeviceID"));
    _isLogged = false;
    _playFabLoginFailed.Invoke();
}

} // namespace twinspot
