#pragma once

#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"

namespace twinspot {

class BackendIdentity;
class Currency;
class PlayFabClient;
class PlayFabInfo;
class PlayerPrefs;
class ProgressSync;

// A social sign-in that links the provider's account to the player's backend account (Google, Apple): the player
// names the account, the provider signs him in and issues a token, the backend verifies it when linking. Linking
// takes over or saves the account's progress (ProgressSync) and grants the one-time present. The provider user id
// is kept under a preference key (empty when signed out), so the connection survives a restart; the token is
// never logged or shown.
class SocialLogin {
public:
    struct Dependencies {
        PlayFabClient& client;
        PlayFabInfo& info;
        std::unique_ptr<BackendIdentity> identity;
        PlayerPrefs& prefs;
        Currency& coins;
        ProgressSync& progress;
    };
    // What differs from one provider to another: the backend's link calls and their token field, and the
    // preference key of the signed-in user id.
    struct Provider {
        const char* linkOperation;
        const char* unlinkOperation;
        const char* tokenField;
        const char* userIdKey;
    };

    SocialLogin(Dependencies dependencies, Provider provider);
    virtual ~SocialLogin();
    SocialLogin(const SocialLogin&) = delete;
    SocialLogin& operator=(const SocialLogin&) = delete;

    // The start step: a connection kept from an earlier run has its progress kept in step again once the backend
    // has signed in (with its account information).
    void Start();
    // Signs in as the provider's account `accountName` and links it.
    void Login(const std::string& accountName);
    // Unlinks the account; the stored user id is cleared.
    void LogOut();
    // The one-time present: nothing once it was granted by any sign-in.
    void SetReward();

    bool IsLogged() const { return !UserId().empty(); }
    std::string UserId() const;
    bool IsBusy() const { return _busy; }
    bool PresentGotten() const;
    const std::string& ProviderName() const;
    // The last status, for the player: empty, or what went wrong in words he can act on (a localisation key).
    const std::string& LastMessage() const { return _lastMessage; }

    Event<>::Sink Logged() { return _logged; }
    Event<>::Sink LogOuted() { return _logOuted; }
    Event<>::Sink LogError() { return _logError; }

private:
    void Link();
    void Fail(const std::string& logLine, const std::string& message);

    Dependencies _d;
    Provider _provider;
    std::string _logComponent;
    bool _busy = false;
    std::string _lastMessage;
    Event<> _logged;
    Event<> _logOuted;
    Event<> _logError;
    AliveGuard _guard;
    Connection _accountInfo;
};

// Google sign-in; the signed-in user id is kept under "google_user-id".
class GoogleLogin final : public SocialLogin {
public:
    static constexpr const char* USER_ID_KEY = "google_user-id";
    GoogleLogin(PlayFabClient& client, PlayFabInfo& info, PlayerPrefs& prefs, Currency& coins, ProgressSync& progress);
};

// Sign in with Apple; the signed-in user id is kept under "user-id".
class AppleLogin final : public SocialLogin {
public:
    static constexpr const char* USER_ID_KEY = "user-id";
    AppleLogin(PlayFabClient& client, PlayFabInfo& info, PlayerPrefs& prefs, Currency& coins, ProgressSync& progress);
};

} // namespace twinspot
