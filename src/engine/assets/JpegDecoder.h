#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace twinspot {

// JPEG straight into 8-bit RGBA with libjpeg-turbo: one pass, no format conversion afterwards.
class JpegDecoder {
public:
    // The error of data that ends before the image does; no other decoder should try such a file.
    static constexpr const char* TRUNCATED = "the JPEG data ends before the image does (a truncated file)";

    static bool IsJpeg(const unsigned char* data, std::size_t size);
    // A new RGBA32 surface owned by the caller, or nullptr with libjpeg's message (or TRUNCATED) in error.
    // Thread-safe.
    static SDL_Surface* Decode(const unsigned char* data, std::size_t size, std::string& error);
};

} // namespace twinspot
