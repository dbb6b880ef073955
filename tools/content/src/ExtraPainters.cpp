/*
 * Draws seven kinds of scene objects with cairo, each inside a box of w by h centred on the origin
 * with y pointing down. Sizes are fractions of the box and strokes are multiples of one line
 * width, so a drawing scales with its object. Later shapes cover earlier ones, which is how joints
 * are hidden. The object supplies the colours, and its detail value switches one small feature,
 * which is what a changed detail shows to the player.
 */
#include <cmath>
#include <numbers>

#include "PaintKit.h"
#include "Painters.h"
#include "Random.h"

namespace twinspot::content::painters {

using namespace paint;

namespace {

constexpr double PI = std::numbers::pi;
const Colour INK = Colour::Hex("2b2320");
const Colour TYRE = Colour::Hex("33302e");
const Colour STEEL = Colour::Hex("c9cdd2");
const Colour GLASS = Colour::Hex("bfe3f2");

// Draws the tyre as a stroked ring, then six spokes 60 degrees apart that stop at 0.9 of the
// radius, and last the hub over the point where they meet.
void SpokedWheel(cairo_t* cr, double x, double y, double r, double lw) {
    Ellipse(cr, x, y, r, r);
    Outline(cr, TYRE.Shade(0.3), lw * 2.4);
    for (int i = 0; i < 6; ++i) {
        const double a = i * PI / 3.0;
        StrokeLine(cr, x, y, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.9, STEEL.Shade(-0.3), lw * 0.5);
    }
    Ellipse(cr, x, y, r * 0.12, r * 0.12);
    FillFlat(cr, STEEL);
}

}  // namespace

void Bicycle(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // The tighter side decides: in a box of 200 by 120 the radius is min(44, 36) = 36.
    const double r = std::min(w * 0.22, h * 0.3);
    // The tyre's stroke reaches 1.2 line widths beyond the radius, so an inset of 1.5 keeps it
    // inside the box.
    const double wy = h / 2.0 - r - lw * 1.5;
    const double rear = -w / 2.0 + r + lw * 1.5;
    const double front = w / 2.0 - r - lw * 1.5;
    GroundShadow(cr, w, h / 2.0, h * 0.06);
    SpokedWheel(cr, rear, wy, r, lw);
    SpokedWheel(cr, front, wy, r, lw);
    const double seatX = rear + w * 0.22;
    const double barY = wy - r * 1.1;
    cairo_move_to(cr, rear, wy);
    cairo_line_to(cr, seatX, barY);
    cairo_line_to(cr, front - w * 0.1, barY);
    cairo_line_to(cr, front, wy);
    cairo_move_to(cr, seatX, barY);
    cairo_line_to(cr, rear + w * 0.3, wy);
    cairo_line_to(cr, front - w * 0.1, barY);
    Outline(cr, o.primary, lw * 2.4);
    // Lays the same frame path again for a narrower stroke. At 1.4 line widths over 2.4, half a
    // line width of the first stroke remains visible on each side.
    cairo_move_to(cr, rear, wy);
    cairo_line_to(cr, seatX, barY);
    cairo_line_to(cr, front - w * 0.1, barY);
    cairo_line_to(cr, front, wy);
    cairo_move_to(cr, seatX, barY);
    cairo_line_to(cr, rear + w * 0.3, wy);
    cairo_line_to(cr, front - w * 0.1, barY);
    SetColour(cr, o.primary);
    cairo_set_line_width(cr, lw * 1.4);
    cairo_stroke(cr);
    StrokeLine(cr, front - w * 0.1, barY, front - w * 0.06, -h / 2.0 + lw * 3.0, INK, lw * 1.2);
    StrokeLine(cr, front - w * 0.12, -h / 2.0 + lw * 3.0, front, -h / 2.0 + lw * 2.0, INK, lw * 1.5);
    RoundRect(cr, seatX - w * 0.07, barY - h * 0.1, w * 0.14, h * 0.06, lw);
    FillOutline(cr, INK.Shade(0.2), lw * 0.6);
    // Detail 1 adds a box in front of the handlebar in the accent colour.
    if (o.detail == 1) {
        RoundRect(cr, front - w * 0.2, -h / 2.0 + lw * 3.0, w * 0.16, h * 0.14, lw);
        FillOutline(cr, o.accent, lw * 0.8);
    }
}

// Paints the body, cabin and exhaust pipe first and the wheels last, so that the wheels overlap
// the body.
void Tractor(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.95, h / 2.0, h * 0.08);
    const double bottom = h / 2.0 - lw;
    RoundRect(cr, -w * 0.1, -h * 0.05, w * 0.55, h * 0.3, lw * 2.0);
    FillOutline(cr, o.primary, lw);
    cairo_rectangle(cr, -w * 0.42, -h * 0.45, w * 0.34, h * 0.55);
    FillOutline(cr, o.primary.Shade(-0.1), lw);
    cairo_rectangle(cr, -w * 0.36, -h * 0.38, w * 0.22, h * 0.22);
    FillOutline(cr, GLASS, lw * 0.8);
    cairo_rectangle(cr, w * 0.28, -h * 0.32, w * 0.05, h * 0.28);
    FillOutline(cr, Colour::Hex("5a5a5a"), lw * 0.8);
    // Detail 1 adds two puffs above the pipe; the upper one ends exactly at the top of the box, at
    // -0.46h - 0.04h.
    if (o.detail == 1) {
        Ellipse(cr, w * 0.33, -h * 0.42, w * 0.06, h * 0.05);
        Ellipse(cr, w * 0.37, -h * 0.46, w * 0.05, h * 0.04);
        FillFlat(cr, Colour{0.85, 0.85, 0.85, 0.8});
    }
    // Each wheel's centre lies one radius above the same bottom line, so both stand on the ground
    // despite their sizes. With h = 100 and a line width of 2, the centres are at y = 18 and y =
    // 31.
    const double rr = h * 0.3;
    Ellipse(cr, -w * 0.27, bottom - rr, rr, rr);
    FillOutline(cr, TYRE, lw * 1.2);
    Ellipse(cr, -w * 0.27, bottom - rr, rr * 0.5, rr * 0.5);
    FillOutline(cr, o.secondary, lw);
    const double fr = h * 0.17;
    Ellipse(cr, w * 0.33, bottom - fr, fr, fr);
    FillOutline(cr, TYRE, lw * 1.2);
    Ellipse(cr, w * 0.33, bottom - fr, fr * 0.5, fr * 0.5);
    FillOutline(cr, o.secondary, lw);
}

void WateringCan(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.7, h / 2.0, h * 0.08);
    // The spout starts inside the body's outline, and the body painted later hides its lower end.
    cairo_move_to(cr, w * 0.12, h * 0.15);
    cairo_line_to(cr, w * 0.42, -h * 0.3);
    cairo_line_to(cr, w * 0.48, -h * 0.24);
    cairo_line_to(cr, w * 0.18, h * 0.3);
    cairo_close_path(cr);
    FillOutline(cr, o.primary.Shade(-0.1), lw);
    Ellipse(cr, w * 0.45, -h * 0.3, w * 0.05, h * 0.07);
    FillOutline(cr, o.secondary, lw * 0.8);
    // With y pointing down, the angles from PI to 2 PI give the upper half circle. Its centre lies
    // on the body's top edge, so the body covers the lower half of the stroke's ends.
    cairo_arc(cr, -w * 0.12, -h * 0.12, w * 0.22, PI, 2.0 * PI);
    Outline(cr, o.primary, lw * 3.0);
    RoundRect(cr, -w * 0.42, -h * 0.12, w * 0.6, h * 0.58, w * 0.08);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        for (int i = 0; i < 3; ++i) {
            // The dots sit at -0.26w, -0.12w and 0.02w, evenly about the body's middle at -0.12w.
            Ellipse(cr, -w * 0.26 + i * w * 0.14, h * 0.16, w * 0.04, w * 0.04);
            FillFlat(cr, o.accent);
        }
    }
    Gloss(cr, -w * 0.3, h * 0.05, w * 0.04, h * 0.14, 0.35);
}

void Submarine(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // The tail's tip at -0.38w lies inside the hull, which reaches to -0.42w and is painted later
    // over the joint.
    Triangle(cr, -w * 0.38, 0.0, -w / 2.0 + lw, -h * 0.28, -w / 2.0 + lw, h * 0.28);
    FillOutline(cr, o.secondary, lw);
    RoundRect(cr, -w * 0.1, -h * 0.42, w * 0.24, h * 0.3, lw * 2.0);
    FillOutline(cr, o.primary.Shade(-0.1), lw);
    StrokeLine(cr, w * 0.08, -h * 0.42, w * 0.08, -h / 2.0 + lw * 2.0, STEEL.Shade(-0.3), lw * 1.4);
    StrokeLine(cr, w * 0.08, -h / 2.0 + lw * 2.0, w * 0.16, -h / 2.0 + lw * 2.0, STEEL.Shade(-0.3), lw * 1.4);
    Ellipse(cr, 0.0, h * 0.08, w * 0.42, h * 0.32);
    FillOutline(cr, o.primary, lw);
    // Windows are placed from the left, so detail 1 removes the rightmost one and leaves the other
    // two in place.
    const int windows = o.detail == 1 ? 2 : 3;
    for (int i = 0; i < windows; ++i) {
        const double x = -w * 0.16 + i * w * 0.16;
        Ellipse(cr, x, h * 0.06, w * 0.05, w * 0.05);
        FillOutline(cr, GLASS, lw * 0.8);
    }
    Gloss(cr, -w * 0.1, -h * 0.08, w * 0.2, h * 0.05, 0.25);
}

void Asteroid(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // Seeding from the object gives the same outline at each repaint. Otherwise redrawing a clip
    // would alter an asteroid that is not part of the change.
    Random rnd(o.seed);
    const int corners = 11;
    for (int i = 0; i < corners; ++i) {
        const double a = i * 2.0 * PI / corners;
        // Each of the 11 corners is pulled in by up to a fifth, never pushed out, so the outline
        // stays inside the box.
        const double r = rnd.Uniform(0.8, 1.0);
        const double x = std::cos(a) * (w / 2.0 - lw) * r;
        const double y = std::sin(a) * (h / 2.0 - lw) * r;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    FillRadial(cr, o.primary, -w * 0.15, -h * 0.15, std::max(w, h) * 0.7);
    Outline(cr, o.primary, lw);
    // Craters take their random numbers after the outline, so detail 1 keeps the outline and the
    // first crater and drops only the other two.
    const int craters = o.detail == 1 ? 1 : 3;
    for (int i = 0; i < craters; ++i) {
        const double cx = rnd.Uniform(-0.25, 0.25) * w;
        const double cy = rnd.Uniform(-0.25, 0.25) * h;
        Ellipse(cr, cx, cy, w * 0.1, h * 0.08);
        FillOutline(cr, o.primary.Shade(-0.25), lw * 0.6);
    }
}

void Toaster(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.9, h / 2.0, h * 0.08);
    // The slices come before the body, which hides their lower part. They share their x positions
    // with the slots painted further down.
    if (o.detail == 1) {
        for (int i = 0; i < 2; ++i) {
            RoundRect(cr, -w * 0.3 + i * w * 0.32, -h / 2.0 + lw, w * 0.26, h * 0.3, w * 0.06);
            FillOutline(cr, Colour::Hex("d9a05b"), lw * 0.8);
        }
    }
    RoundRect(cr, -w * 0.45, -h * 0.28, w * 0.9, h * 0.72, w * 0.15);
    FillOutline(cr, o.primary, lw);
    for (int i = 0; i < 2; ++i) {
        RoundRect(cr, -w * 0.3 + i * w * 0.32, -h * 0.3, w * 0.26, h * 0.06, lw);
        FillFlat(cr, INK);
    }
    RoundRect(cr, w * 0.3, -h * 0.05, w * 0.1, h * 0.1, lw);
    FillOutline(cr, o.secondary, lw * 0.8);
    Ellipse(cr, -w * 0.2, h * 0.18, w * 0.05, w * 0.05);
    FillOutline(cr, o.accent, lw * 0.7);
    Gloss(cr, -w * 0.28, -h * 0.05, w * 0.08, h * 0.12, 0.3);
}

}  // namespace twinspot::content::painters
