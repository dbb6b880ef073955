#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"
#include "protocol/AccountRecords.h"

namespace twinspot {

class IFacebookIdentity;
class IReachability;
class PlayFabInfo;
class PlayerInfoData;
class RandomSource;
class SignalBus;
class Sprite;
struct PlayFabError;
struct SaveProfileSignal;

// The player's name and avatar as the game shows them: the Facebook ones while available, otherwise
// the working name and the chosen avatar. The name is stored in the player record and, when online,
// sent to the backend as the display name.
class PlayerInfoController {
public:
    static constexpr int FACEBOOK_ICON_ID = 0;
    static constexpr int LINKED_REWARD = 200;
    static constexpr std::size_t FACEBOOK_NAME_LIMIT = 15;

    struct Dependencies {
        PlayerInfoData& record;
        PlayFabInfo& info;
        IReachability& reachability;
        IFacebookIdentity* facebook; // may be null: no social sign-in on this platform
        SignalBus& signalBus;
        RandomSource& random;
    };

    // Where the two answers to a rating question lead, and what opens an address.
    struct RatingLinks {
        std::function<bool(std::string_view)> open;
        // The game's page in its store, for a review.
        std::string storePage;
        // A new mail to support ("mailto:...").
        std::string supportMail;
    };

    PlayerInfoController(Dependencies dependencies, std::vector<std::shared_ptr<Sprite>> profileIcons);
    PlayerInfoController(const PlayerInfoController&) = delete;
    PlayerInfoController& operator=(const PlayerInfoController&) = delete;

    // The start step: subscriptions, then the name is saved unless the device is offline.
    void Start();

    std::string PlayerName() const;
    void SetPlayerName(const std::string& name);
    std::shared_ptr<Sprite> PlayerIcon() const;
    std::shared_ptr<Sprite> SetIcon(int id);
    std::shared_ptr<Sprite> GetRandomIcon() const;
    // "user" followed by a random number from 10000 to 99999.
    std::string GetDefaultName() const;

    void SetRatingLinks(RatingLinks links) { _ratingLinks = std::move(links); }
    // Opens the game's store page for a review.
    void PositiveRate() const;
    // Opens a new mail to the support address.
    void NegativeRate() const;

    // The social sign-in reports these.
    void OnFacebookLinked();
    void OnFacebookUnlinked();

    const std::vector<std::shared_ptr<Sprite>>& ProfileIcons() const { return _profileIcons; }
    int IconId() const { return _iconId; }
    const std::string& FacebookName() const { return _facebookName; }
    const std::shared_ptr<Sprite>& FacebookIcon() const { return _facebookIcon; }
    bool IsFacebookNameAvailable() const { return _facebookNameAvailable; }
    bool IsFirstLaunch() const { return _firstLaunch; }
    Event<>::Sink InfoUpdated() { return _infoUpdated; }
    // The backend refused a name the player chose (the name, the backend's error code); the player's
    // name is back to the one before.
    Event<const std::string&, int>::Sink NameRefused() { return _nameRefused; }

private:
    void SaveName();
    void OnAccountInfo(const protocol::UserAccountInfo& info);
    void OnSaveProfile(const SaveProfileSignal& signal);
    void OnDisplayNameRefused(const PlayFabError& error);
    void RequestFacebookName();
    void RequestFacebookPicture();
    std::shared_ptr<Sprite> IconAt(int id) const;
    bool IsOffline() const;
    void OpenLink(const std::string& address, const char* what) const;

    Dependencies _d;
    std::vector<std::shared_ptr<Sprite>> _profileIcons;
    std::string _name;
    int _iconId = 0;
    std::string _facebookName;
    std::shared_ptr<Sprite> _facebookIcon;
    bool _facebookNameAvailable = false;
    bool _facebookIconAvailable = false;
    bool _firstLaunch = false;
    bool _started = false;
    Event<> _infoUpdated;
    Event<const std::string&, int> _nameRefused;
    // The name before the player's last change, while the backend has not answered it.
    std::optional<std::string> _nameBeforeChange;
    RatingLinks _ratingLinks;
    AliveGuard _guard;
    ConnectionList _connections;
};

} // namespace twinspot
