/*
 * Keeps the pixels in one flat byte array, four bytes each, row after row. Set and Get check the
 * bounds before they use Offset, which does not.
 */
#include "engine/render/RgbaImage.h"

#include <algorithm>

namespace twinspot {

// Negative sizes become 0. _bytes reads the clamped members, so it must stay declared after them.
RgbaImage::RgbaImage(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _bytes(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

std::size_t RgbaImage::Offset(int x, int y) const {
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
}

void RgbaImage::Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    std::uint8_t* p = _bytes.data() + Offset(x, y);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void RgbaImage::Fill(int x, int y, int width, int height, Rgba colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // With x = -2 and a width of 5, columns 0 to 2 are filled; a negative width fills nothing.
    const int right = std::min(x + width, _width);
    const int bottom = std::min(y + height, _height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            Set(column, row, colour);
        }
    }
}

Rgba RgbaImage::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = _bytes.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace twinspot
