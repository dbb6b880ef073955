/*
 * Builds shapes as cairo paths and then fills or strokes them in tones derived from one base
 * colour. The shape functions add to the current path without drawing; FillShaded and FillRadial
 * paint it but keep it, and Outline, FillFlat and StrokeLine use it up. A painter therefore builds
 * a shape, shades it and outlines it, in that order, all through the path held in the shared
 * context.
 */
#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Canvas.h"

namespace twinspot::content::paint {

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A radius of zero would give cairo a scale that cannot be inverted and put the context into
    // an error state, so such an ellipse adds nothing to the path.
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Starts a separate piece, so that no line is drawn from the previous point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    // The path keeps its stretched points, but a later stroke uses the restored scale, so the
    // outline has an even width all round.
    cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 40 by 20 box with r = 15 gets 10, which makes its
    // short ends half circles.
    r = std::min({r, w / 2.0, h / 2.0});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, pi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2.0, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3.0 * pi / 2.0);
    cairo_close_path(cr);
}

void Triangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at equal angles: 5 points give 10 corners, 36 degrees apart.
        const double a = -std::numbers::pi / 2.0 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        } else {
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
    }
    cairo_close_path(cr);
}

void FillShaded(cairo_t* cr, const Colour& c, double contrast) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // The light comes slightly from the side: a box of 100 by 200 at the origin gets an axis from
    // (0, 0) to (25, 200).
    PatternHandle pattern(cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.25, y2));
    const Colour top = c.Shade(contrast);
    const Colour bottom = c.Shade(-contrast);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0.0, top.r, top.g, top.b, c.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0.55, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1.0, bottom.r, bottom.g, bottom.b, c.a);
    // The context takes its own reference to the pattern, so the handle may release its one on
    // return.
    cairo_set_source(cr, pattern.get());
    cairo_fill_preserve(cr);
}

void FillRadial(cairo_t* cr, const Colour& c, double hx, double hy, double radius) {
    PatternHandle pattern(cairo_pattern_create_radial(hx, hy, radius * 0.05, hx, hy, radius));
    const Colour light = c.Shade(0.35);
    const Colour dark = c.Shade(-0.3);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0.0, light.r, light.g, light.b, c.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0.6, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1.0, dark.r, dark.g, dark.b, c.a);
    cairo_set_source(cr, pattern.get());
    cairo_fill_preserve(cr);
}

void Outline(cairo_t* cr, const Colour& fill, double lineWidth) {
    // A translucent fill gets a slightly more solid edge: alpha 0.5 becomes 0.7, and 0.9 stops at
    // 1.
    SetColour(cr, fill.Shade(-0.62).WithAlpha(std::min(1.0, fill.a + 0.2)));
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void FillOutline(cairo_t* cr, const Colour& c, double lineWidth) {
    FillShaded(cr, c);
    Outline(cr, c, lineWidth);
}

void FillFlat(cairo_t* cr, const Colour& c) {
    SetColour(cr, c);
    cairo_fill(cr);
}

void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, const Colour& c, double lineWidth) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    SetColour(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // The path should be empty before this, since the fill also covers shapes still in it.
    Ellipse(cr, cx, cy, rx, ry);
    FillFlat(cr, Colour{1.0, 1.0, 1.0, alpha});
}

void GroundShadow(cairo_t* cr, double width, double bottom, double thickness) {
    Ellipse(cr, 0.0, bottom - thickness / 2.0, width / 2.0, thickness / 2.0);
    FillFlat(cr, Colour{0.0, 0.0, 0.05, 0.22});
}

// Three percent of the shorter side: 100 by 200 gives 3, while a side of 40 is raised to 1.5 and
// one of 200 is held at 4.
double LineWidth(double width, double height) { return std::clamp(std::min(width, height) * 0.03, 1.5, 4.0); }

}  // namespace twinspot::content::paint
