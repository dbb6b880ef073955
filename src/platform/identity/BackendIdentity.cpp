/*
 * Signs a user in at a provider through PlayFabClient::Call and keeps the user id, first name and
 * access token it returns. The token alone decides whether IsSignedIn is true.
 */
#include "platform/identity/BackendIdentity.h"

#include "platform/backend/client/PlayFabClient.h"
#include "protocol/SocialRecords.h"

namespace twinspot {

BackendIdentity::BackendIdentity(PlayFabClient& client, std::string provider)
    : _client(client), _provider(std::move(provider)) {}

void BackendIdentity::SignIn(const std::string& displayName, const std::vector<std::string>& friends, Done done) {
    const std::string operation = "Identity/" + _provider + "/Login";
    _client.Call<protocol::IdentityLoginResult>(
        operation, protocol::IdentityLoginRequest{displayName, friends},
        _guard.Guard([this, done](const protocol::IdentityLoginResult& result) {
            // The fields are stored before done runs, so the handler can read them. An empty token
            // is reported as an error.
            _userId = result.ProviderUserId;
            _firstName = result.FirstName;
            _accessToken = result.AccessToken;
            if (done) {
                done(_accessToken.empty() ? "the identity provider gave no token" : "");
            }
        }),
        _guard.Guard([done, operation](const PlayFabError& error) {
            // A failed call leaves the user of an earlier sign-in in place.
            if (done) {
                done(error.GenerateErrorReport(operation));
            }
        }));
}

// Clears local state only; the backend is not told.
void BackendIdentity::SignOut() {
    _userId.clear();
    _firstName.clear();
    _accessToken.clear();
}

} // namespace twinspot
