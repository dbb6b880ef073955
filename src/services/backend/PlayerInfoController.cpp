/*
 * Decides which name and avatar the player has and keeps the player record and the backend in step
 * with them. Changes come from the profile window's signal, direct setters, Facebook replies and
 * account information; a name then goes through SaveName, which writes the record and, when
 * online, calls PlayFabInfo. The backend's answer returns as account information, which confirms a
 * change, or as a refusal, which rolls it back through _nameBeforeChange. InfoUpdated tells the
 * views to read the values again.
 */
#include "services/backend/PlayerInfoController.h"

#include <algorithm>
#include <utility>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/RandomSource.h"
#include "core/utils/StringExtensions.h"
#include "platform/backend/client/PlayFabError.h"
#include "platform/identity/IFacebookIdentity.h"
#include "platform/reachability/IReachability.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/SaveProfileSignal.h"
#include "userdata/data/PlayerInfoData.h"

namespace twinspot {
namespace {
constexpr const char* LOG_COMPONENT = "PlayerInfoController";
}

PlayerInfoController::PlayerInfoController(Dependencies dependencies, std::vector<std::shared_ptr<Sprite>> profileIcons)
    : _d(dependencies), _profileIcons(std::move(profileIcons)) {
    const auto& stored = _d.record.CurrentName();
    // A missing name and an empty one both count as a first launch. The generated name is not
    // written to the record here; that waits for SaveName.
    _firstLaunch = !stored || stored->empty();
    _name = _firstLaunch ? GetDefaultName() : *stored;
    _iconId = _d.record.Avatar();
    _infoUpdated.Invoke();
}

void PlayerInfoController::Start() {
    if (_started) {
        return;
    }
    _started = true;
    // The subscriptions come before SaveName, so that the answers its request leads to find their
    // handlers.
    _connections.Add(_d.info.AccountInfoRecieved().Add(this, &PlayerInfoController::OnAccountInfo));
    _connections.Add(_d.signalBus.Subscribe(this, &PlayerInfoController::OnSaveProfile));
    _connections.Add(_d.info.DisplayNameRefused().Add(this, &PlayerInfoController::OnDisplayNameRefused));
    if (!IsOffline()) {
        SaveName();
    }
}

std::string PlayerInfoController::PlayerName() const { return _facebookNameAvailable ? _facebookName : _name; }

void PlayerInfoController::SetPlayerName(const std::string& name) {
    _name = name;
    _infoUpdated.Invoke();
    // _nameBeforeChange is not set here, unlike in OnSaveProfile: with no profile save pending, a
    // refused name is not rolled back.
    SaveName();
}

std::shared_ptr<Sprite> PlayerInfoController::IconAt(int id) const {
    // With no icons the upper bound below would be -1, and std::clamp needs a range that is not
    // reversed.
    if (_profileIcons.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(_profileIcons.size()) - 1;
    // Ids from the record or a signal may be out of range: with 8 icons, -1 gives the first and 12
    // gives the one at index 7.
    return _profileIcons[static_cast<std::size_t>(std::clamp(id, 0, last))];
}

std::shared_ptr<Sprite> PlayerInfoController::PlayerIcon() const {
    return _facebookIconAvailable ? _facebookIcon : IconAt(_iconId);
}

std::shared_ptr<Sprite> PlayerInfoController::SetIcon(int id) {
    _iconId = id;
    // The id is stored as given; the clamping happens on look-up in IconAt.
    _d.record.SetAvatar(id);
    _infoUpdated.Invoke();
    return IconAt(id);
}

void PlayerInfoController::PositiveRate() const { OpenLink(_ratingLinks.storePage, "the store page"); }

void PlayerInfoController::NegativeRate() const { OpenLink(_ratingLinks.supportMail, "the support mail"); }

void PlayerInfoController::OpenLink(const std::string& address, const char* what) const {
    // Calling an empty std::function would throw, so a missing opener is reported like a missing
    // address.
    if (!_ratingLinks.open || address.empty()) {
        Log::Error(LOG_COMPONENT, std::string("There is no address for ") + what);
        return;
    }
    if (!_ratingLinks.open(address)) {
        Log::Error(LOG_COMPONENT, std::string("Could not open ") + what + " " + address);
    }
}

std::shared_ptr<Sprite> PlayerInfoController::GetRandomIcon() const {
    if (_profileIcons.empty()) {
        return nullptr;
    }
    return _profileIcons[static_cast<std::size_t>(_d.random.Next(static_cast<int>(_profileIcons.size())))];
}

std::string PlayerInfoController::GetDefaultName() const { return "user" + std::to_string(_d.random.Range(10000, 100000)); }

bool PlayerInfoController::IsOffline() const { return !_d.reachability.IsOnline(); }

void PlayerInfoController::SaveName() {
    // This is the shown name, so while the Facebook name is available that one is stored and sent,
    // not _name.
    const std::string name = PlayerName();
    _d.record.SetCurrentName(name);
    // The record is written offline too, so the name is kept on the device although nothing is
    // sent.
    if (!IsOffline()) {
        _d.info.SetPlayFabName(name);
    }
}

void PlayerInfoController::OnAccountInfo(const protocol::UserAccountInfo& info) {
    // Compared before Username can replace _name below. After a change from "Anna" to "Bella", a
    // record that still says "Anna" leaves the change pending, and one that says "Bella" settles
    // it.
    if (info.TitleInfo.DisplayName == _name) {
        _nameBeforeChange.reset(); // the backend took the change
    }
    if (_d.facebook && _d.facebook->IsLoggedIn()) {
        RequestFacebookPicture();
        RequestFacebookName();
    }
    if (info.Username && !info.Username->empty()) {
        _name = *info.Username;
    } else if (_firstLaunch) {
        SaveName();
        // An accepted name makes PlayFabInfo fetch the account again, which ends up here; with the
        // flag still set, every such round would send the name once more.
        _firstLaunch = false;
    }
}

void PlayerInfoController::OnFacebookLinked() {
    if (_d.facebook) {
        RequestFacebookName();
        RequestFacebookPicture();
    }
}

void PlayerInfoController::OnFacebookUnlinked() {
    // Dropping the flags is enough: PlayerName and PlayerIcon fall back to _name and _iconId, and
    // a later link may request both again.
    _facebookNameAvailable = false;
    _facebookIconAvailable = false;
    _infoUpdated.Invoke();
}

void PlayerInfoController::RequestFacebookName() {
    if (_facebookNameAvailable || !_d.facebook) {
        return;
    }
    Log::Info(LOG_COMPONENT, "Name requested");
    _d.facebook->RequestFirstName(_guard.Guard([this](const std::string& firstName, const std::string& error) {
        if (!error.empty()) {
            Log::Error(LOG_COMPONENT, error);
            return;
        }
        _facebookName = StringExtensions::Utf8Prefix(firstName, FACEBOOK_NAME_LIMIT);
        _d.record.SetCurrentName(_facebookName);
        // Set before SaveName, which takes its name from PlayerName and would otherwise send
        // _name.
        _facebookNameAvailable = true;
        _infoUpdated.Invoke();
        SaveName();
    }));
}

void PlayerInfoController::RequestFacebookPicture() {
    if (_facebookIconAvailable || !_d.facebook) {
        return;
    }
    Log::Info(LOG_COMPONENT, "Avatar requested");
    _d.facebook->RequestPicture(_guard.Guard([this](std::shared_ptr<Sprite> picture, const std::string& error) {
        // A missing picture counts as a failure even without an error text. The flag stays false,
        // so the next account information or link asks again.
        if (!error.empty() || !picture) {
            Log::Error(LOG_COMPONENT, error.empty() ? "no Facebook picture" : error);
            return;
        }
        _facebookIcon = std::move(picture);
        _facebookIconAvailable = true;
        // When the Facebook picture is no longer available, PlayerIcon looks up this id and shows
        // the first profile icon.
        _iconId = FACEBOOK_ICON_ID;
        _d.record.SetAvatar(FACEBOOK_ICON_ID);
        _infoUpdated.Invoke();
    }));
}

void PlayerInfoController::OnSaveProfile(const SaveProfileSignal& signal) {
    _iconId = signal.ProfileView.id;
    // Only the first unanswered change is remembered. Going from "Anna" to "Bella" and then "Cora"
    // before an answer keeps "Anna", so a refusal does not return to the unconfirmed "Bella".
    if (signal.ProfileName != _name && !_nameBeforeChange) {
        _nameBeforeChange = _name;
    }
    _name = signal.ProfileName;
    _d.record.SetAvatar(_iconId);
    SaveName();
    _infoUpdated.Invoke();
}

void PlayerInfoController::OnDisplayNameRefused(const PlayFabError& error) {
    // With no profile change pending, as when Start sends the stored name, there is nothing to go
    // back to.
    if (!_nameBeforeChange) {
        return;
    }
    const std::string refused = _name;
    // The exchange also empties the pending name, so a second refusal stops at the check above.
    _name = *std::exchange(_nameBeforeChange, std::nullopt);
    // Written straight to the record: SaveName would send the old name to the backend again.
    _d.record.SetCurrentName(_name);
    Log::Warning(LOG_COMPONENT, "the backend refused the name " + refused + "; back to " + _name);
    _infoUpdated.Invoke();
    _nameRefused.Invoke(refused, error.ErrorCode);
}

} // namespace twinspot
