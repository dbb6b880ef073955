#pragma once

#include <cstdint>
#include <string_view>

namespace twinspot {

// Whether a picture's two images are on the device.
enum class PictureLoadingStatus : std::int32_t {
    None = 0, // not in the local cache
    Downloaded = 1, // both images cached, or an easy picture
    Downloading = 2, // the preloader is fetching them
};

std::string_view ToString(PictureLoadingStatus status);

} // namespace twinspot
