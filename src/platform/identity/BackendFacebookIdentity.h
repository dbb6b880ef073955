#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/lifetime/AliveGuard.h"
#include "platform/identity/IFacebookIdentity.h"

namespace twinspot {

class MainThreadQueue;
class PlayFabClient;

// Facebook sign-in through the backend's own identity provider (the embedded backend and twinspot-server): the
// backend names the user, gives his first name and mints a signed, expiring access token for the link. The
// picture is made from the user id. The token is kept in memory only and never logged. Main thread only.
class BackendFacebookIdentity final : public IFacebookIdentity {
public:
    using Done = std::function<void(const std::string& error)>;

    BackendFacebookIdentity(PlayFabClient& client, MainThreadQueue& mainThread);

    // Signs the backend's logged-in player in as the Facebook user `displayName`, who declares `friends` (provider
    // user ids) as his friends. Needs a backend login first.
    void SignIn(const std::string& displayName, const std::vector<std::string>& friends, Done done);
    void SignOut();

    bool IsLoggedIn() const override { return !_accessToken.empty(); }
    void RequestFirstName(NameHandler done) override;
    void RequestPicture(PictureHandler done) override;

    // For LinkFacebookAccount; empty when signed out.
    const std::string& AccessToken() const { return _accessToken; }
    const std::string& UserId() const { return _userId; }

private:
    PlayFabClient& _client;
    MainThreadQueue& _mainThread;
    std::string _userId;
    std::string _firstName;
    std::string _accessToken;
    AliveGuard _guard;
};

} // namespace twinspot
