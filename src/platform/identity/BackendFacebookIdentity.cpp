#include "platform/identity/BackendFacebookIdentity.h"

#include "engine/app/MainThreadQueue.h"
#include "platform/backend/client/PlayFabClient.h"
#include "protocol/SocialRecords.h"
#include "platform/identity/ProviderPicture.h"

namespace twinspot {
namespace {

constexpr const char* SIGN_IN_OPERATION = "Identity/Facebook/Login";
constexpr const char* NOT_SIGNED_IN = "not signed in to Facebook";

} // namespace

BackendFacebookIdentity::BackendFacebookIdentity(PlayFabClient& client, MainThreadQueue& mainThread)
    : _client(client), _mainThread(mainThread) {}

void BackendFacebookIdentity::SignIn(const std::string& displayName, const std::vector<std::string>& friends,
                                     Done done) {
    _client.Call<protocol::IdentityLoginResult>(
        SIGN_IN_OPERATION, protocol::IdentityLoginRequest{displayName, friends},
        _guard.Guard([this, done](const protocol::IdentityLoginResult& result) {
            _userId = result.ProviderUserId;
            _firstName = result.FirstName;
            _accessToken = result.AccessToken;
            if (done) {
                done(_accessToken.empty() ? "the identity provider gave no token" : "");
            }
        }),
        _guard.Guard([done](const PlayFabError& error) {
            if (done) {
                done(error.GenerateErrorReport(SIGN_IN_OPERATION));
            }
        }));
}

void BackendFacebookIdentity::SignOut() {
    _userId.clear();
    _firstName.clear();
    _accessToken.clear();
}

void BackendFacebookIdentity::RequestFirstName(NameHandler done) {
    // Answered on a later turn of the main thread, as a real provider's answer would be.
    _mainThread.Post(_guard.Guard([this, done = std::move(done)] {
        if (IsLoggedIn()) {
            done(_firstName, "");
        } else {
            done("", NOT_SIGNED_IN);
        }
    }));
}

void BackendFacebookIdentity::RequestPicture(PictureHandler done) {
    _mainThread.Post(_guard.Guard([this, done = std::move(done)] {
        if (!IsLoggedIn()) {
            done(nullptr, NOT_SIGNED_IN);
            return;
        }
        auto picture = ProviderPicture::Make(_userId);
        done(picture, picture ? "" : "cannot make the picture");
    }));
}

} // namespace twinspot
