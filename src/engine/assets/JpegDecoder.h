#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace twinspot {

// JPEG straight into 8-bit RGBA with libjpeg-turbo: one pass, no format conversion afterwards. Files in
// four inks (print CMYK) are refused with libjpeg's message: the content has none.
class JpegDecoder {
public:
    // The error of data that ends before the image does; no other decoder should try such a file.
    static constexpr const char* TRUNCATED = "the JPEG data ends before the image does (a truncated file)";

    static bool IsJpeg(const unsigned char* data, std::size_t size);
    // A new RGBA32 surface owned by the caller, or nullptr with libjpeg's message (or TRUNCATED) in error.
    // scaleDenominator (1, 2, 4 or 8) divides each side, rounding up, as part of the decoding itself.
    // Thread-safe.
    static SDL_Surface* Decode(const unsigned char* data, std::size_t size, unsigned scaleDenominator,
                               std::string& error);
};

} // namespace twinspot
