#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// The outcome of reading one picture description: the picture, or why it could not be read.
struct PictureParseResult {
    std::optional<PictureData> picture;
    std::string error;

    explicit operator bool() const { return picture.has_value(); }
};

class DiffUtils {
public:
    // Reads a picture description. Missing keys keep their defaults; malformed JSON or a value of the
    // wrong type is reported in the result, never thrown, so that the catalogue can leave it out.
    static PictureParseResult Parse(std::string_view json);
};

} // namespace twinspot
