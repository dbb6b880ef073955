#pragma once

#include <cstdint>
#include <string>

namespace twinspot {

// A picture was added to the list of pictures already played.
struct UsedPictureAddedSignal {
    std::string Id;
    std::int32_t DiffCount = 0;
};

} // namespace twinspot
