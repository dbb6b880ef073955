#pragma once

#include <memory>
#include <string>

namespace twinspot {

class Sprite;

// The profile picture the embedded identity provider shows for a user: a square of SIZE pixels with a mirrored
// 5 x 5 pattern in one colour on a light ground, made from the provider user id, so that a user always has the
// same picture and two users rarely share one.
class ProviderPicture {
public:
    static constexpr int SIZE = 200;

    // nullptr only when no pixels could be had.
    static std::shared_ptr<Sprite> Make(const std::string& providerUserId);
};

} // namespace twinspot
