/*
 * Stores an image as one block of bytes without row padding and locates pixels in it by
 * coordinates.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace twinspot::content {

// Packed 8-bit RGB pixels, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    // The bytes start at zero, so a new image is black.
    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3U) {}

    // Coordinates are not checked. At width 4, pixel (2, 1) starts at byte (4 + 2) * 3 = 18.
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3U;
    }
    std::uint8_t* At(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3U;
    }
};

}  // namespace twinspot::content
