#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/lifetime/AliveGuard.h"

namespace twinspot {

class PlayFabClient;

// A social sign-in (Facebook, Google, Apple) through the backend's own identity provider (the embedded backend
// and twinspot-server): the player names the provider's account, the provider signs the backend's logged-in
// player in as that user and issues a signed, expiring access token, which the backend verifies when the account
// is linked. The token is kept in memory only and never logged. Main thread only.
class BackendIdentity {
public:
    using Done = std::function<void(const std::string& error)>;

    static constexpr const char* FACEBOOK = "Facebook";
    static constexpr const char* GOOGLE = "Google";
    static constexpr const char* APPLE = "Apple";

    BackendIdentity(PlayFabClient& client, std::string provider);
    virtual ~BackendIdentity() = default;
    BackendIdentity(const BackendIdentity&) = delete;
    BackendIdentity& operator=(const BackendIdentity&) = delete;

    // Signs in as the provider's user `displayName`, who declares `friends` (provider user ids) as his
    // friends. Needs a backend login first; an empty error means success.
    void SignIn(const std::string& displayName, const std::vector<std::string>& friends, Done done);
    void SignOut();

    const std::string& Provider() const { return _provider; }
    bool IsSignedIn() const { return !_accessToken.empty(); }
    // For the link call; empty when signed out.
    const std::string& AccessToken() const { return _accessToken; }
    const std::string& UserId() const { return _userId; }
    const std::string& FirstName() const { return _firstName; }

protected:
    AliveGuard& Guard() { return _guard; }

private:
    PlayFabClient& _client;
    std::string _provider;
    std::string _userId;
    std::string _firstName;
    std::string _accessToken;
    AliveGuard _guard;
};

} // namespace twinspot
