#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// The outcome of reading one picture description: the picture, or why it could not be read at all.
struct PictureParseResult {
    std::optional<PictureData> picture;
    std::string error;

    explicit operator bool() const { return picture.has_value(); }
};

class DiffUtils {
public:
    // Reads a picture description. Missing keys keep their defaults. A value that cannot be read is
    // logged and keeps its default too (an unknown shape draws as a rectangle, an unknown orientation is
    // vertical, a point that is not an object is left out), so that one bad value costs no picture.
    // Only a text that is no JSON object at all gives no picture; the result says why. Never throws.
    static PictureParseResult Parse(std::string_view json);
};

} // namespace twinspot
