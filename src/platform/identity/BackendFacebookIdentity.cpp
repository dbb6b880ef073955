/*
 * Answers name and picture requests from the state BackendIdentity keeps after a sign-in, without
 * a backend call. Both requests post guarded work to the main thread queue, so the handler does
 * not run inside the request itself.
 */
#include "platform/identity/BackendFacebookIdentity.h"

#include "engine/app/MainThreadQueue.h"
#include "platform/identity/ProviderPicture.h"

namespace twinspot {
namespace {

constexpr const char* NOT_SIGNED_IN = "not signed in to Facebook";

} // namespace

BackendFacebookIdentity::BackendFacebookIdentity(PlayFabClient& client, MainThreadQueue& mainThread)
    : BackendIdentity(client, FACEBOOK), _mainThread(mainThread) {}

void BackendFacebookIdentity::RequestFirstName(NameHandler done) {
    // Answered on a later turn of the main thread, as a real provider's answer would be.
    _mainThread.Post(Guard().Guard([this, done = std::move(done)] {
        // Checked when the posted work runs, so a sign-out made after the request still ends in
        // the error.
        if (IsLoggedIn()) {
            done(FirstName(), "");
        } else {
            done("", NOT_SIGNED_IN);
        }
    }));
}

void BackendFacebookIdentity::RequestPicture(PictureHandler done) {
    _mainThread.Post(Guard().Guard([this, done = std::move(done)] {
        if (!IsLoggedIn()) {
            done(nullptr, NOT_SIGNED_IN);
            return;
        }
        // Make may return null; the error text then tells the handler so.
        auto picture = ProviderPicture::Make(UserId());
        done(picture, picture ? "" : "cannot make the picture");
    }));
}

} // namespace twinspot
