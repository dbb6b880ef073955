#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace twinspot {

// One pixel: red, green, blue and alpha, 8 bits each.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// Pixels drawn by code (RGBA, 8 bits per channel, rows from the top), starting transparent black; made
// into a Texture to be drawn. Writes outside the image are clipped.
class RgbaImage {
public:
    RgbaImage(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Set(int x, int y, Rgba colour);
    // The rectangle from (x, y), width by height, clipped to the image.
    void Fill(int x, int y, int width, int height, Rgba colour);
    void Fill(Rgba colour) { Fill(0, 0, _width, _height, colour); }
    Rgba Get(int x, int y) const;

    // Width * 4 bytes per row, rows from the top.
    const std::uint8_t* Bytes() const { return _bytes.data(); }

private:
    std::size_t Offset(int x, int y) const;

    int _width;
    int _height;
    std::vector<std::uint8_t> _bytes;
};

} // namespace twinspot
