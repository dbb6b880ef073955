#pragma once

#include <string>

#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"

namespace twinspot {

class PlayFabClient;
struct PlayFabError;
namespace protocol {
struct LoginResult;
}

// Signs the installation in to the backend with its device id, creating the account on first use.
class PlayFabLogin {
public:
    PlayFabLogin(PlayFabClient& client, std::string deviceId, bool isLoginOnStart);

    // The creation step: signs in when logging in on start is set.
    void Start();
    void LoginWithDeviceId();
    // Forgets the sign-in and, when logging in on start is set, signs in again.
    void Reload();

    bool IsLogged() const { return _isLogged; }
    const std::string& PlayerPlayfabId() const { return _playerPlayfabId; }

    Event<>::Sink PlayFabLogged() { return _playFabLogged; }
    Event<>::Sink PlayFabLoginFailed() { return _playFabLoginFailed; }

private:
    void OnLoginSuccess(const protocol::LoginResult& result);
    void OnLoginError(const PlayFabError& error);

    PlayFabClient& _client;
    std::string _deviceId;
    bool _isLoginOnStart;
    bool _isLogged = false;
    std::string _playerPlayfabId;
    Event<> _playFabLogged;
    Event<> _playFabLoginFailed;
    AliveGuard _guard; // replies after destruction are dropped
};

} // namespace twinspot
