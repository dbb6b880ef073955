#pragma once

#include <optional>
#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"
#include "protocol/AccountRecords.h"

namespace twinspot {

class PlayFabClient;
class PlayFabLogin;
struct PlayFabError;

// The account information of the signed-in player, fetched after each sign-in and each display-name change.
class PlayFabInfo {
public:
    PlayFabInfo(PlayFabClient& client, PlayFabLogin& login);
    PlayFabInfo(const PlayFabInfo&) = delete;
    PlayFabInfo& operator=(const PlayFabInfo&) = delete;

    // The start step: fetches after every sign-in, and at once when already signed in.
    void Start();
    void GetAccountInfo();
    void SetPlayFabName(const std::string& playerName);
    // The user name of the last account information, or empty.
    std::string GetName() const;

    // The social sign-in reports links and unlinks here.
    void OnFacebookLinked() { _isFacebookLinked = true; }
    void OnFacebookUnlinked() { _isFacebookLinked = false; }

    const std::optional<protocol::UserAccountInfo>& AccountInfo() const { return _accountInfo; }
    bool IsAccountInfoUpdated() const { return _isAccountInfoUpdated; }
    bool IsFacebookLinked() const { return _isFacebookLinked; }
    Event<const protocol::UserAccountInfo&>::Sink AccountInfoRecieved() { return _accountInfoRecieved; }
    // The backend answered that it does not take the display name (taken, or against its rules); the
    // name it had stays. A call that got no answer is not a refusal.
    Event<const PlayFabError&>::Sink DisplayNameRefused() { return _displayNameRefused; }

private:
    void OnLogged();

    PlayFabClient& _client;
    PlayFabLogin& _login;
    std::optional<protocol::UserAccountInfo> _accountInfo;
    bool _isAccountInfoUpdated = false;
    bool _isFacebookLinked = false;
    Event<const protocol::UserAccountInfo&> _accountInfoRecieved;
    Event<const PlayFabError&> _displayNameRefused;
    AliveGuard _guard; // replies after destruction are dropped
    Connection _logged;
};

} // namespace twinspot
