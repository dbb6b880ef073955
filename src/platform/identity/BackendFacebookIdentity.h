#pragma once

#include "platform/identity/BackendIdentity.h"
#include "platform/identity/IFacebookIdentity.h"

namespace twinspot {

class MainThreadQueue;

// The Facebook sign-in of the backend's identity provider, also answering for the user's first name and his
// picture (made from the user id) as Facebook's graph would.
class BackendFacebookIdentity final : public BackendIdentity, public IFacebookIdentity {
public:
    BackendFacebookIdentity(PlayFabClient& client, MainThreadQueue& mainThread);

    bool IsLoggedIn() const override { return IsSignedIn(); }
    void RequestFirstName(NameHandler done) override;
    void RequestPicture(PictureHandler done) override;

private:
    MainThreadQueue& _mainThread;
};

} // namespace twinspot
