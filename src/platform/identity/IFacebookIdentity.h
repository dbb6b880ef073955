#pragma once

#include <functional>
#include <memory>
#include <string>

namespace twinspot {

class Sprite;

// The Facebook user signed in on this device, as the social sign-in layer provides it. Answers arrive
// on the main thread; an empty error means success.
class IFacebookIdentity {
public:
    using NameHandler = std::function<void(const std::string& firstName, const std::string& error)>;
    using PictureHandler = std::function<void(std::shared_ptr<Sprite> picture, const std::string& error)>;

    virtual ~IFacebookIdentity() = default;
    virtual bool IsLoggedIn() const = 0;
    // The user's "first_name".
    virtual void RequestFirstName(NameHandler done) = 0;
    // The user's square picture of 200 x 200 pixels.
    virtual void RequestPicture(PictureHandler done) = 0;
};

} // namespace twinspot
