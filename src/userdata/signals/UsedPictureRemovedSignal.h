#pragma once

#include <string>

namespace twinspot {

// A picture was removed from the list of pictures already played.
struct UsedPictureRemovedSignal {
    std::string Id;
};

} // namespace twinspot
