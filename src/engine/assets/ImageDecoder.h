#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace twinspot {

class ImageDecoder {
public:
    // How much smaller than the file an image may be decoded: each side divided by the factor.
    enum class Reduction {
        None = 1,
        Half = 2,
    };

    // PNG or JPEG bytes (told apart by their signatures) into a new RGBA32 surface owned by the caller, or
    // nullptr with the reason in error. Thread-safe. Halved, each side is divided by two (rounding up): a
    // JPEG is decoded at that scale straight away (which is quicker too), a PNG is averaged down.
    static SDL_Surface* Decode(const unsigned char* data, std::size_t size, Reduction reduction, std::string& error);
};

} // namespace twinspot
