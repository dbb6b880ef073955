// twinspot-icon SIZE FILE.png: draws the game's application icon, SIZE x SIZE pixels, into FILE.png.
// The icon is drawn from code so that every size of the desktop theme is sharp.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// One of the two pictures, in a unit square: sky, a hill and, on the first one only, the sun.
void Picture(cairo_t* cr, double x, double y, double w, double h, bool sun) {
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, 0.04);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.55, 0.80, 0.97);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.30, 0.68, 0.33);
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.45, x + w * 0.7, y + h * 0.55, x + w, y + h * 0.62);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (sun) {
        cairo_set_source_rgb(cr, 1.0, 0.82, 0.20);
        cairo_arc(cr, x + w * 0.68, y + h * 0.28, w * 0.14, 0, 2 * PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: twinspot-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "twinspot-icon: SIZE must be between 16 and 1024, not '%s'\n", argv[1]);
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size, size);
    // The tile: a warm gradient with rounded corners, a little inside the square (themes expect a margin).
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(tile, 0, 1.00, 0.55, 0.26);
    cairo_pattern_add_color_stop_rgb(tile, 1, 0.86, 0.24, 0.36);
    RoundedRect(cr, 0.04, 0.04, 0.92, 0.92, 0.18);
    cairo_set_source(cr, tile);
    cairo_fill(cr);
    cairo_pattern_destroy(tile);
    // The two pictures side by side, the second without the sun, and the mark on the difference.
    Picture(cr, 0.12, 0.30, 0.36, 0.40, true);
    Picture(cr, 0.52, 0.30, 0.36, 0.40, false);
    cairo_set_line_width(cr, 0.045);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, 0.52 + 0.36 * 0.68, 0.30 + 0.40 * 0.28, 0.095, 0, 2 * PI);
    cairo_stroke(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "twinspot-icon: cannot write %s: %s\n", argv[2], cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
