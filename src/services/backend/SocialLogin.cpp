/*
 * Runs the sign-in and sign-out of a social account on top of the backend account, with the
 * provider's differences held in a small table of strings. Login goes from the identity sign-in to
 * Link and then to ProgressSync::OnLinked before it reports success; LogOut stops the progress
 * sync, unlinks and signs the identity out. _busy covers the whole chain, so a second Login or
 * LogOut meanwhile does nothing. Failures that end a chain go through Fail.
 */
#include "services/backend/SocialLogin.h"

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/BackendIdentity.h"
#include "services/backend/LinkPresent.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/ProgressSync.h"
#include "services/backend/SignInMessages.h"

namespace twinspot {

SocialLogin::SocialLogin(Dependencies dependencies, Provider provider)
    : _d(std::move(dependencies)), _provider(provider), _logComponent(_d.identity->Provider() + "Login") {}

SocialLogin::~SocialLogin() = default;

void SocialLogin::Start() {
    _accountInfo = _d.info.AccountInfoRecieved().Add([this](const protocol::UserAccountInfo&) {
        // Resumes the progress sync for an account that is already signed in. Account information
        // also arrives after each accepted name change, and the IsLinked check stops those from
        // merging again; _busy leaves the merge to a running Login.
        if (IsLogged() && !_d.progress.IsLinked() && !_busy) {
            _d.progress.OnLinked([](ProgressMerge::Kept, const std::string&) {});
        }
    });
}

std::string SocialLogin::UserId() const { return _d.prefs.GetString(_provider.userIdKey, ""); }

bool SocialLogin::PresentGotten() const { return LinkPresent(_d.prefs, _d.coins).Gotten(); }

const std::string& SocialLogin::ProviderName() const { return _d.identity->Provider(); }

void SocialLogin::SetReward() { LinkPresent(_d.prefs, _d.coins).Grant(); }

void SocialLogin::Login(const std::string& accountName) {
    if (_busy) {
        return;
    }
    // Link attaches the social account to the backend account, so without a backend sign-in there
    // is nothing to attach it to.
    if (!_d.client.IsLoggedIn()) {
        Fail("Login failed: the backend is not signed in", SignInMessages::OFFLINE);
        return;
    }
    _busy = true;
    _lastMessage.clear();
    Log::Info(_logComponent, "Login");
    _d.identity->SignIn(accountName, {}, _guard.Guard([this](const std::string& error) {
        if (!error.empty()) {
            // Cleared before Fail, so that a listener of the error event can call Login again at
            // once.
            _busy = false;
            Fail("Login failed: " + error, SignInMessages::FAILED);
            return;
        }
        Link();
    }));
}

void SocialLogin::Link() {
    // The field name depends on the provider: Google's token goes out as "AccessToken", Apple's as
    // "IdentityToken", though both values come from AccessToken().
    nlohmann::json request{{_provider.tokenField, _d.identity->AccessToken()}, {"ForceLink", true}};
    _d.client.Call<nlohmann::json>(
        _provider.linkOperation, request,
        _guard.Guard([this](const nlohmann::json&) {
            // Copied now and captured, so that the id stored after the progress merge is the one
            // that was linked.
            const std::string userId = _d.identity->UserId();
            // The user id only: the token stays in memory.
            Log::Info(_logComponent, "AutoTask Completed " + userId);
            _d.progress.OnLinked(_guard.Guard([this, userId](ProgressMerge::Kept, const std::string& error) {
                _busy = false;
                // A progress error does not undo the login: the message is set, but the id is
                // stored and the login event is raised as on success.
                if (!error.empty()) {
                    // Linked, but this device's record stays as it was; the next change is sent.
                    _lastMessage = SignInMessages::PROGRESS;
                }
                // Stored before the event, so that listeners already get the new id from UserId.
                _d.prefs.SetString(_provider.userIdKey, userId);
                SetReward();
                _logged.Invoke();
            }));
        }),
        _guard.Guard([this](const PlayFabError& error) {
            _busy = false;
            // The provider accepted the sign-in but the backend did not link it, so the identity
            // is signed out again to keep the two in agreement.
            _d.identity->SignOut();
            Fail("Link failed: " + error.GenerateErrorReport(_provider.linkOperation), SignInMessages::For(error));
        }));
}

void SocialLogin::LogOut() {
    if (_busy) {
        return;
    }
    _busy = true;
    _lastMessage.clear();
    Log::Info(_logComponent, "LogOut");
    // Stopped before the request goes out, so that record changes made while it runs start no new
    // send.
    _d.progress.OnUnlinked();
    _d.client.Call<nlohmann::json>(
        _provider.unlinkOperation, nlohmann::json::object(),
        _guard.Guard([this](const nlohmann::json&) {
            _busy = false;
            _d.identity->SignOut();
            _d.prefs.SetString(_provider.userIdKey, "");
            _logOuted.Invoke();
        }),
        _guard.Guard([this](const PlayFabError& error) {
            _busy = false;
            // The identity and the stored user id are left as they were, since the backend did not
            // confirm the unlink.
            Fail("Unlink failed: " + error.GenerateErrorReport(_provider.unlinkOperation), SignInMessages::For(error));
        }));
}

void SocialLogin::Fail(const std::string& logLine, const std::string& message) {
    Log::Error(_logComponent, logLine);
    // Set before the event, so that a listener can read the message for the player; the detailed
    // line goes to the log alone.
    _lastMessage = message;
    _logError.Invoke();
}

// The provider strings are positional: link operation, unlink operation, token field, preference
// key for the user id. Swapping two of them still compiles.
GoogleLogin::GoogleLogin(PlayFabClient& client, PlayFabInfo& info, PlayerPrefs& prefs, Currency& coins, ProgressSync& progress)
    : SocialLogin({client, info, std::make_unique<BackendIdentity>(client, BackendIdentity::GOOGLE), prefs, coins, progress},
                  {"LinkGoogleAccount", "UnlinkGoogleAccount", "AccessToken", USER_ID_KEY}) {}

AppleLogin::AppleLogin(PlayFabClient& client, PlayFabInfo& info, PlayerPrefs& prefs, Currency& coins, ProgressSync& progress)
    : SocialLogin({client, info, std::make_unique<BackendIdentity>(client, BackendIdentity::APPLE), prefs, coins, progress},
                  {"LinkApple", "UnlinkApple", "IdentityToken", USER_ID_KEY}) {}

} // namespace twinspot
