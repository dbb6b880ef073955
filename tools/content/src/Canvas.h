#pragma once

#include <memory>

#include <cairo.h>

#include "RgbImage.h"

namespace twinspot::content {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using ContextHandle = std::unique_ptr<cairo_t, CairoContextDeleter>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

// An ARGB32 image surface with its drawing context.
class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* Context() const { return _context.get(); }
    cairo_surface_t* Surface() const { return _surface.get(); }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Copies the pixels of a canvas of the same size.
    void CopyFrom(const Canvas& other);
    // Copies only the pixels of the rectangle clip (x, y, w, h) from a canvas of the same size.
    void CopyRegion(const Canvas& other, const int* clip);
    const unsigned char* Data() const;
    int Stride() const;

    // The opaque pixels as RGB (alpha is dropped after compositing on black).
    RgbImage ToRgb() const;
    // Writes the surface as PNG with its alpha; false on failure.
    bool WritePng(const char* file) const;

private:
    int _width;
    int _height;
    SurfaceHandle _surface;
    ContextHandle _context;
};

}  // namespace twinspot::content
