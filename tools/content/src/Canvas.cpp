/*
 * Wraps a cairo image surface and its drawing context, and moves pixels between canvases, RGB
 * images and PNG files. Code that touches the pixel memory directly flushes the surface first, so
 * that pending drawing is in it, and marks it dirty after writing, so that cairo does not use
 * stale contents.
 */
#include "Canvas.h"

#include <cstdint>
#include <cstring>

namespace twinspot::content {

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _context(cairo_create(_surface.get())) {}

// One block copy with this canvas's stride and height, so both canvases must have the same size.
void Canvas::CopyFrom(const Canvas& other) {
    cairo_surface_flush(other._surface.get());
    cairo_surface_flush(_surface.get());
    const auto bytes = static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(_height);
    std::memcpy(cairo_image_surface_get_data(_surface.get()), other.Data(), bytes);
    cairo_surface_mark_dirty(_surface.get());
}

// clip holds x, y, width and height, and must lie inside both canvases, which must share one
// stride. For {10, 20, 30, 40} it copies 120 bytes from byte 40 of rows 20 to 59.
void Canvas::CopyRegion(const Canvas& other, const int* clip) {
    cairo_surface_flush(other._surface.get());
    cairo_surface_flush(_surface.get());
    unsigned char* target = cairo_image_surface_get_data(_surface.get());
    const unsigned char* source = other.Data();
    const auto stride = static_cast<std::size_t>(Stride());
    const auto offset = static_cast<std::size_t>(clip[0]) * 4U;
    const auto bytes = static_cast<std::size_t>(clip[2]) * 4U;
    for (int y = clip[1]; y < clip[1] + clip[3]; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * stride + offset;
        std::memcpy(target + row, source + row, bytes);
    }
    cairo_surface_mark_dirty(_surface.get());
}

// The pointer belongs to the surface and must not be used after the canvas is gone.
const unsigned char* Canvas::Data() const {
    cairo_surface_flush(_surface.get());
    return cairo_image_surface_get_data(_surface.get());
}

int Canvas::Stride() const { return cairo_image_surface_get_stride(_surface.get()); }

RgbImage Canvas::ToRgb() const {
    cairo_surface_flush(_surface.get());
    RgbImage image(_width, _height);
    const unsigned char* data = cairo_image_surface_get_data(_surface.get());
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(_surface.get()));
    for (int y = 0; y < _height; ++y) {
        const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < _width; ++x) {
            std::uint32_t argb = 0;
            // Cairo stores a pixel as one native-endian word, so shifting the word works on either
            // byte order. Alpha is dropped and the premultiplied colour kept: 0x80402010 gives 64,
            // 32, 16.
            std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4U, 4U);
            std::uint8_t* out = image.At(x, y);
            out[0] = static_cast<std::uint8_t>((argb >> 16U) & 0xFFU);
            out[1] = static_cast<std::uint8_t>((argb >> 8U) & 0xFFU);
            out[2] = static_cast<std::uint8_t>(argb & 0xFFU);
        }
    }
    return image;
}

bool Canvas::WritePng(const char* file) const {
    cairo_surface_flush(_surface.get());
    return cairo_surface_write_to_png(_surface.get(), file) == CAIRO_STATUS_SUCCESS;
}

}  // namespace twinspot::content
