/*
 * Runs sign-in, link and unlink of a Facebook account as chains of asynchronous calls.
 * LoginFacebook signs in at the identity provider and goes on to LinkFacebook, which links at the
 * backend, has the progress merged and ends in OnLinked. _busy admits one chain at a time, and the
 * callback that ends a step clears it. Failures go through Fail, which logs the detail and keeps a
 * separate message for the player.
 */
#include "services/backend/PlayFabFacebook.h"

#include "core/log/Log.h"
#include "economy/currencies/Currency.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/BackendFacebookIdentity.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/LinkPresent.h"
#include "services/backend/ProgressSync.h"
#include "services/backend/SignInMessages.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "PlayFabFacebook";
constexpr const char* LINK_OPERATION = "LinkFacebookAccount";
constexpr const char* UNLINK_OPERATION = "UnlinkFacebookAccount";

struct LinkRequest {
    std::string AccessToken;
    bool ForceLink = true;
};

// The JSON library finds this by argument-dependent lookup when a LinkRequest is converted, so it
// must keep its name and stay in the namespace of the type.
void to_json(nlohmann::json& out, const LinkRequest& value) {
    out = {{"AccessToken", value.AccessToken}, {"ForceLink", value.ForceLink}};
}

} // namespace

// _wasLinked comes from the preferences and so survives a restart; UnlinkFacebook leaves it set,
// so it means linked at some time, not linked now.
PlayFabFacebook::PlayFabFacebook(Dependencies dependencies)
    : _d(dependencies), _wasLinked(_d.prefs.GetInt(WAS_LINKED_KEY, 0) == 1) {}

void PlayFabFacebook::Start() {
    _accountInfo = _d.info.AccountInfoRecieved().Add([this](const protocol::UserAccountInfo& info) {
        // Information that arrives during a login, link or unlink is passed over, as that chain
        // deals with the progress itself. The IsLinked check keeps repeated information from
        // starting the merge again.
        if (info.FacebookInfo && !_d.progress.IsLinked() && !_busy) {
            _d.progress.OnLinked([](ProgressMerge::Kept, const std::string&) {});
        }
    });
}

bool PlayFabFacebook::IsFacebookLogged() const { return _d.identity.IsLoggedIn(); }

bool PlayFabFacebook::IsLinked() const { return _d.info.IsFacebookLinked(); }

bool PlayFabFacebook::PresentGotten() const { return LinkPresent(_d.prefs, _d.coins).Gotten(); }

void PlayFabFacebook::LoginFacebook(const std::string& accountName) {
    if (_busy) {
        return;
    }
    if (!_d.client.IsLoggedIn()) {
        Fail("Facebook Auth Failed: the backend is not signed in", SignInMessages::OFFLINE);
        return;
    }
    _busy = true;
    _lastMessage.clear();
    Log::Info(LOG_COMPONENT, "Logging into Facebook...");
    _d.identity.SignIn(accountName, {}, _guard.Guard([this](const std::string& error) {
        // Must be cleared before LinkFacebook is called, which would otherwise return at its own
        // _busy check without sending the link.
        _busy = false;
        if (!error.empty()) {
            Fail("Facebook Auth Failed: " + error, SignInMessages::FAILED);
            return;
        }
        Log::Info(LOG_COMPONENT, "Facebook login succeeded");
        LinkFacebook();
    }));
}

void PlayFabFacebook::LinkFacebook() {
    if (_busy) {
        return;
    }
    if (!_d.identity.IsLoggedIn()) {
        Fail("PlayFab Facebook Link Failed: not signed in to Facebook", SignInMessages::FAILED);
        return;
    }
    _busy = true;
    Log::Info(LOG_COMPONENT, "Link Facebook to PlayFab account");
    _d.client.Call<nlohmann::json>(
        LINK_OPERATION, LinkRequest{_d.identity.AccessToken(), true},
        _guard.Guard([this](const nlohmann::json&) {
            Log::Info(LOG_COMPONENT, "Facebook linked.");
            // _busy stays set until the merge answers, so an unlink cannot start between the link
            // and the merge. A merge error does not undo the link: OnLinked still runs, and only
            // the message tells the player.
            _d.progress.OnLinked(_guard.Guard([this](ProgressMerge::Kept, const std::string& error) {
                _busy = false;
                if (!error.empty()) {
                    // Linked, but this device's record stays as it was; the next change is sent once linked.
                    _lastMessage = SignInMessages::PROGRESS;
                }
                OnLinked();
            }));
        }),
        _guard.Guard([this](const PlayFabError& error) {
            // A refused link also ends the Facebook sign-in, so the next attempt has to begin with
            // LoginFacebook.
            _busy = false;
            _d.identity.SignOut();
            Fail("PlayFab Facebook Link Failed: " + error.GenerateErrorReport(LINK_OPERATION), SignInMessages::For(error));
        }));
}

void PlayFabFacebook::OnLinked() {
    _d.info.OnFacebookLinked();
    // The preference is written on the first link only, while the present is tried on each one and
    // LinkPresent refuses repeats: link, unlink and link again pays once.
    if (!_wasLinked) {
        _wasLinked = true;
        _d.prefs.SetInt(WAS_LINKED_KEY, 1);
    }
    SetReward();
    // Raised last, so listeners find the account information and the coins already updated.
    _facebookLinked.Invoke();
}

void PlayFabFacebook::UnlinkFacebook() {
    if (_busy) {
        return;
    }
    _busy = true;
    _lastMessage.clear();
    Log::Info(LOG_COMPONENT, "Unlinking Facebook from PlayFab account");
    // The player leaves the account: nothing more of this device's progress is sent to it.
    _d.progress.OnUnlinked();
    _d.client.Call<nlohmann::json>(
        UNLINK_OPERATION, nlohmann::json::object(),
        _guard.Guard([this](const nlohmann::json&) {
            _busy = false;
            Log::Info(LOG_COMPONENT, "Unlinked Facebook from PlayFab account");
            // The sign-out and the change of account information wait for the backend's
            // confirmation; after an error both stay as they were.
            _d.identity.SignOut();
            _d.info.OnFacebookUnlinked();
            _facebookUnlinked.Invoke();
        }),
        _guard.Guard([this](const PlayFabError& error) {
            _busy = false;
            Fail("Unlink Facebook from PlayFab account error: " + error.GenerateErrorReport(UNLINK_OPERATION),
                 SignInMessages::For(error));
        }));
}

// A temporary is enough, because LinkPresent holds just references and its record lives in the
// preferences.
void PlayFabFacebook::SetReward() { LinkPresent(_d.prefs, _d.coins).Grant(); }

void PlayFabFacebook::Fail(const std::string& logLine, const std::string& message) {
    Log::Error(LOG_COMPONENT, logLine);
    // Stored before the event, so a listener that reads LastMessage gets the text of this failure.
    _lastMessage = message;
    _facebookError.Invoke();
}

} // namespace twinspot
