/*
 * Keeps a copy of the signed-in player's account record and passes display-name changes to the
 * backend. A sign-in leads to GetAccountInfo, whose reply fills the copy and then tells the
 * listeners; an accepted name takes the same path again. Replies that touch members go through the
 * guard.
 */
#include "services/backend/PlayFabInfo.h"

#include "core/log/Log.h"
#include "platform/backend/client/PlayFabClient.h"
#include "services/backend/PlayFabLogin.h"

namespace twinspot {
namespace {
constexpr const char* LOG_COMPONENT = "PlayFabInfo";
}

PlayFabInfo::PlayFabInfo(PlayFabClient& client, PlayFabLogin& login) : _client(client), _login(login) {}

void PlayFabInfo::Start() {
    // A repeated Start must not add a second handler, or one sign-in would fetch twice.
    if (_logged.Token() == 0) {
        _logged = _login.PlayFabLogged().Add(this, &PlayFabInfo::OnLogged);
    }
    // A sign-in that finished before the subscription is not seen by OnLogged, so the fetch starts
    // here.
    if (_login.IsLogged()) {
        GetAccountInfo();
    }
}

void PlayFabInfo::OnLogged() { GetAccountInfo(); }

void PlayFabInfo::GetAccountInfo() {
    Log::Info(LOG_COMPONENT, "Try get account info");
    _client.GetAccountInfo(
        _guard.Guard([this](const protocol::GetAccountInfoResult& result) {
            _accountInfo = result.AccountInfo;
            _isAccountInfoUpdated = true;
            _isFacebookLinked = result.AccountInfo.FacebookInfo.has_value();
            // Listeners run last, so that the accessors already give them the new values.
            _accountInfoRecieved.Invoke(*_accountInfo);
        }),
        [](const PlayFabError& error) { Log::Error(LOG_COMPONENT, error.GenerateErrorReport("GetAccountInfo")); });
}

void PlayFabInfo::SetPlayFabName(const std::string& playerName) {
    // Without a sign-in the name is dropped and no event is raised.
    if (!_login.IsLogged()) {
        return;
    }
    _client.UpdateUserTitleDisplayName(
        playerName,
        _guard.Guard([this](const protocol::DisplayNameRecord& result) {
            // The cached record still has the old name; the flag stays false until the fetch
            // succeeds.
            _isAccountInfoUpdated = false;
            GetAccountInfo();
            Log::Info(LOG_COMPONENT, "Name updated to " + result.DisplayName);
        }),
        _guard.Guard([this](const PlayFabError& error) {
            Log::Error(LOG_COMPONENT, error.GenerateErrorReport("UpdateUserTitleDisplayName"));
            // A call that got no answer refused nothing: the name goes out again at the next start.
            if (error.HttpCode != 0) {
                _displayNameRefused.Invoke(error);
            }
        }));
}

std::string PlayFabInfo::GetName() const {
    return _accountInfo && _accountInfo->Username ? *_accountInfo->Username : std::string();
}

} // namespace twinspot
