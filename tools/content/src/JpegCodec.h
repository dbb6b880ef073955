#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "RgbImage.h"

namespace twinspot::content {

// Baseline JPEG files through libjpeg. Both calls report problems in error instead of exiting,
// which libjpeg's default handler would do.
class JpegCodec {
public:
    static bool Write(const std::filesystem::path& file, const RgbImage& image, int quality, std::string& error);
    static std::optional<RgbImage> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace twinspot::content
