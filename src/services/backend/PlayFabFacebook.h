#pragma once

#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"

namespace twinspot {

class BackendFacebookIdentity;
class Currency;
class PlayFabClient;
class PlayFabInfo;
class PlayerPrefs;
class ProgressSync;

// Connects the player's Facebook account to his backend account. On the desktop the player names the
// Facebook account; the backend's identity provider signs him in and issues a signed, expiring token, which
// the backend verifies when the account is linked. Linking takes over or saves the progress of the account
// (ProgressSync) and grants a one-time present of coins. The token is never logged or shown.
class PlayFabFacebook {
public:
    static constexpr const char* WAS_LINKED_KEY = "was_linked";

    struct Dependencies {
        PlayFabClient& client;
        BackendFacebookIdentity& identity;
        PlayFabInfo& info;
        PlayerPrefs& prefs;
        Currency& coins;
        ProgressSync& progress;
    };

    explicit PlayFabFacebook(Dependencies dependencies);
    PlayFabFacebook(const PlayFabFacebook&) = delete;
    PlayFabFacebook& operator=(const PlayFabFacebook&) = delete;

    // The start step: an account the backend reports linked (a restart) has its progress kept in step again.
    void Start();
    // Signs in as the Facebook account `accountName`, then links it.
    void LoginFacebook(const std::string& accountName);
    // Links the signed-in Facebook account (moving it from another backend account if it was linked there).
    void LinkFacebook();
    void UnlinkFacebook();
    // The one-time present: nothing once "present" is 1.
    void SetReward();

    bool IsFacebookLogged() const;
    // The backend account is linked to a Facebook account (as the last account information or link said).
    bool IsLinked() const;
    bool IsBusy() const { return _busy; }
    bool WasLinked() const { return _wasLinked; }
    bool PresentGotten() const;
    // The last status, for the player: empty, or what went wrong in words he can act on.
    const std::string& LastMessage() const { return _lastMessage; }

    Event<>::Sink FacebookLinked() { return _facebookLinked; }
    Event<>::Sink FacebookUnlinked() { return _facebookUnlinked; }
    Event<>::Sink FacebookError() { return _facebookError; }

private:
    void OnLinked();
    void Fail(const std::string& logLine, const std::string& message);

    Dependencies _d;
    bool _wasLinked = false;
    bool _busy = false;
    std::string _lastMessage;
    Event<> _facebookLinked;
    Event<> _facebookUnlinked;
    Event<> _facebookError;
    AliveGuard _guard;
    Connection _accountInfo;
};

} // namespace twinspot
