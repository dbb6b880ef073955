/*
 * Paints kitchen objects with cairo, from a mug to a tiered cake, each function drawing one
 * SceneObject into a box of w by h. The box is centred on the origin with y growing downwards, so
 * h / 2.0 is the bottom edge and negative y lies towards the top. Shapes go down back to front: a
 * later fill covers what lies under it, so the order of the calls is part of the picture. The
 * object's detail value picks between two variants, and most colours come from its primary,
 * secondary and accent.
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
// These two do not follow the object's palette. INK draws the clock's ticks and hands; CREAM is
// the clock face, the jar's label and the egg white in the pan.
const Colour INK = Colour::Hex("2b2320");
const Colour CREAM = Colour::Hex("fbf3e4");

}  // namespace

void Mug(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.8, h / 2.0, h * 0.08);
    cairo_arc(cr, w * 0.26, h * 0.02, h * 0.2, -PI / 2.0, PI / 2.0);
    Outline(cr, o.primary, lw * 4.0);
    // The same half circle is traced again for a second, narrower stroke. It covers the middle of
    // the first and leaves (4.0 - 2.2) / 2 = 0.9 line widths showing on each side as the handle's
    // border.
    cairo_arc(cr, w * 0.26, h * 0.02, h * 0.2, -PI / 2.0, PI / 2.0);
    SetColour(cr, o.primary);
    cairo_set_line_width(cr, lw * 2.2);
    cairo_stroke(cr);
    RoundRect(cr, -w / 2.0 + lw, -h * 0.32, w * 0.72, h * 0.78, w * 0.08);
    FillOutline(cr, o.primary, lw);
    // The rim's centre is the body's left edge plus half of its 0.72 w width, so the ellipse is
    // exactly as wide as the body and sits on its top edge.
    Ellipse(cr, -w / 2.0 + lw + w * 0.36, -h * 0.32, w * 0.36, h * 0.06);
    FillOutline(cr, o.secondary, lw * 0.8);
    if (o.detail == 1) {
        cairo_rectangle(cr, -w / 2.0 + lw, h * 0.02, w * 0.72, h * 0.12);
        FillFlat(cr, o.accent);
    } else {
        const double cx = -w * 0.14;
        const double cy = h * 0.06;
        const double s = w * 0.1;
        // A heart: one curve runs from the bottom tip up the left side to the notch, the other
        // mirrors it back down. With w = 100, s is 10, so the tip lies 10 below cy and the notch 4
        // above it.
        cairo_move_to(cr, cx, cy + s);
        cairo_curve_to(cr, cx - s * 1.6, cy - s * 0.2, cx - s * 0.6, cy - s * 1.4, cx, cy - s * 0.4);
        cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.4, cx + s * 1.6, cy - s * 0.2, cx, cy + s);
        FillFlat(cr, o.accent);
    }
    // Steps from -1 to 1 by 2, so two wisps of steam rise at -0.24 w and -0.04 w, either side of
    // the heart's centre line.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, -w * 0.14 + i * w * 0.1, -h * 0.4);
        cairo_curve_to(cr, -w * 0.2 + i * w * 0.1, -h * 0.44, -w * 0.08 + i * w * 0.1, -h * 0.46, -w * 0.14 + i * w * 0.1,
                       -h / 2.0 + lw);
        SetColour(cr, Colour{1.0, 1.0, 1.0, 0.6});
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
}

void Teapot(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.7, h / 2.0, h * 0.08);
    // The spout comes before the body because its base at x = 0.2 w lies inside the body's
    // ellipse, which reaches 0.3 w; painted later, the base would show on top of the pot.
    cairo_move_to(cr, w * 0.2, h * 0.05);
    cairo_curve_to(cr, w * 0.35, h * 0.0, w * 0.38, -h * 0.2, w / 2.0 - lw, -h * 0.25);
    cairo_line_to(cr, w * 0.44, -h * 0.14);
    cairo_curve_to(cr, w * 0.38, -h * 0.05, w * 0.35, h * 0.15, w * 0.2, h * 0.2);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    cairo_arc(cr, -w * 0.3, h * 0.05, h * 0.17, PI / 2.0, 3.0 * PI / 2.0);
    Outline(cr, o.primary, lw * 3.5);
    Ellipse(cr, -w * 0.02, h * 0.1, w * 0.32, h * 0.34);
    FillRadial(cr, o.primary, -w * 0.12, -h * 0.05, w * 0.45);
    Outline(cr, o.primary, lw);
    Ellipse(cr, -w * 0.02, -h * 0.24, w * 0.18, h * 0.05);
    FillOutline(cr, o.secondary, lw);
    Ellipse(cr, -w * 0.02, -h * 0.33, w * 0.05, h * 0.05);
    FillOutline(cr, o.secondary, lw);
    if (o.detail == 1) {
        for (int i = -1; i <= 1; ++i) {
            // Both radii use w, which keeps the dots round when the box is not square.
            Ellipse(cr, -w * 0.02 + i * w * 0.14, h * 0.12, w * 0.05, w * 0.05);
            FillFlat(cr, o.accent);
        }
    }
    Gloss(cr, -w * 0.15, -h * 0.02, w * 0.05, h * 0.09);
}

void Jar(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    RoundRect(cr, -w * 0.42, -h * 0.3, w * 0.84, h * 0.78, w * 0.15);
    FillFlat(cr, Colour::Hex("d8eef5").WithAlpha(0.55));
    RoundRect(cr, -w * 0.38, -h * 0.05, w * 0.76, h * 0.5, w * 0.12);
    FillShaded(cr, o.primary);
    // Drops any path left from the contents; otherwise the outline below would stroke their shape
    // too. The glass is then traced a second time so that its edge lies over the contents.
    cairo_new_path(cr);
    RoundRect(cr, -w * 0.42, -h * 0.3, w * 0.84, h * 0.78, w * 0.15);
    Outline(cr, Colour::Hex("9cc3cf"), lw);
    RoundRect(cr, -w * 0.46, -h / 2.0 + lw, w * 0.92, h * 0.2, lw * 2.0);
    FillOutline(cr, o.secondary, lw);
    if (o.detail == 1) {
        cairo_rectangle(cr, -w * 0.3, h * 0.08, w * 0.6, h * 0.22);
        FillOutline(cr, CREAM, lw * 0.7);
        StrokeLine(cr, -w * 0.18, h * 0.19, w * 0.18, h * 0.19, o.accent, lw * 1.5);
    }
    Gloss(cr, -w * 0.26, h * 0.0, w * 0.05, h * 0.2, 0.45);
}

void Bottle(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_move_to(cr, -w * 0.15, -h * 0.38);
    cairo_line_to(cr, -w * 0.15, -h * 0.2);
    cairo_curve_to(cr, -w * 0.42, -h * 0.12, -w * 0.42, -h * 0.05, -w * 0.42, h * 0.05);
    cairo_line_to(cr, -w * 0.42, h / 2.0 - lw);
    cairo_line_to(cr, w * 0.42, h / 2.0 - lw);
    cairo_line_to(cr, w * 0.42, h * 0.05);
    // Mirrors the left shoulder with its control points in reverse order, because the outline now
    // runs upwards. Change both curves together to keep the bottle symmetrical.
    cairo_curve_to(cr, w * 0.42, -h * 0.05, w * 0.42, -h * 0.12, w * 0.15, -h * 0.2);
    cairo_line_to(cr, w * 0.15, -h * 0.38);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    cairo_rectangle(cr, -w * 0.42, h * 0.1, w * 0.84, h * 0.22);
    FillOutline(cr, o.secondary, lw * 0.8);
    // The cap is 0.4 w wide and overhangs the 0.3 w neck, while the cork is 0.26 w and fits within
    // it. Both reach slightly below the neck's top at -0.38 h, so no gap opens.
    if (o.detail == 1) {
        RoundRect(cr, -w * 0.2, -h / 2.0 + lw, w * 0.4, h * 0.13, lw);
        FillOutline(cr, Colour::Hex("c0392b"), lw * 0.8);
    } else {
        cairo_rectangle(cr, -w * 0.13, -h * 0.47, w * 0.26, h * 0.1);
        FillOutline(cr, Colour::Hex("b98b5b"), lw * 0.8);
    }
    Gloss(cr, -w * 0.26, -h * 0.02, w * 0.05, h * 0.12, 0.4);
}

void Plate(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Ellipse(cr, 0.0, h * 0.12, w / 2.0 - lw, h * 0.36);
    FillOutline(cr, o.secondary, lw);
    Ellipse(cr, 0.0, h * 0.12, w * 0.34, h * 0.24);
    FillFlat(cr, o.secondary.Shade(-0.08));
    const int fruits = o.detail == 1 ? 3 : 5;
    for (int i = 0; i < fruits; ++i) {
        // The spacing is a fifth of a circle for either count, so three fruits take the first
        // three of five places, at 0.4, 1.66 and 2.91 radians, and leave the back of the ring
        // empty.
        const double a = i * 2.0 * PI / 5.0 + 0.4;
        const double fx = std::cos(a) * w * 0.16;
        const double fy = h * 0.0 + std::sin(a) * h * 0.12;
        const double r = w * 0.12;
        Ellipse(cr, fx, fy, r, r);
        // Even places take primary and odd ones accent: three fruits give two primary and one
        // accent, five give three and two.
        FillRadial(cr, i % 2 == 0 ? o.primary : o.accent, fx - r * 0.3, fy - r * 0.3, r * 1.4);
        Outline(cr, i % 2 == 0 ? o.primary : o.accent, lw);
    }
}

void Pan(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // The handle starts at 0.18 w and the pan's ellipse reaches 0.19 w, so painting the pan
    // afterwards hides the joint.
    RoundRect(cr, w * 0.18, -h * 0.06, w * 0.32 - lw, h * 0.12, h * 0.05);
    FillOutline(cr, o.secondary, lw);
    Ellipse(cr, -w * 0.15, 0.0, w * 0.34, h / 2.0 - lw);
    FillOutline(cr, o.primary, lw);
    Ellipse(cr, -w * 0.15, 0.0, w * 0.27, h * 0.38);
    FillRadial(cr, o.primary.Shade(-0.3), -w * 0.22, -h * 0.1, w * 0.3);
    // Cleared ahead of the branch, so no path stays on the context for the next drawing when
    // detail is not 1, and the egg starts from an empty path when it is.
    cairo_new_path(cr);
    if (o.detail == 1) {
        Ellipse(cr, -w * 0.15, 0.0, w * 0.17, h * 0.24);
        FillFlat(cr, CREAM);
        Ellipse(cr, -w * 0.13, h * 0.02, w * 0.07, w * 0.07);
        FillOutline(cr, Colour::Hex("ffb81c"), lw * 0.6);
    }
}

void Clock(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // Taking the shorter side keeps the dial round and inside the box whatever its proportions.
    const double r = std::min(w, h) / 2.0 - lw;
    Ellipse(cr, 0.0, 0.0, r, r);
    FillOutline(cr, o.primary, lw * 1.5);
    Ellipse(cr, 0.0, 0.0, r * 0.8, r * 0.8);
    FillRadial(cr, CREAM, -r * 0.2, -r * 0.2, r);
    Outline(cr, CREAM, lw);
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6.0;
        // Ticks stand 30 degrees apart from three o'clock on; those at 3, 6, 9 and 12 are twice as
        // thick.
        StrokeLine(cr, std::cos(a) * r * 0.62, std::sin(a) * r * 0.62, std::cos(a) * r * 0.72, std::sin(a) * r * 0.72, INK,
                   i % 3 == 0 ? lw * 1.4 : lw * 0.7);
    }
    // Angles run clockwise from three o'clock because y grows downwards. An hour value of 0.9
    // radians is about 52 degrees, which points between four and five; a minute value of -1.2
    // points just to the right of twelve.
    const double hour = o.detail == 1 ? 0.9 : -2.2;
    const double minute = o.detail == 1 ? -1.2 : 1.6;
    StrokeLine(cr, 0.0, 0.0, std::cos(hour) * r * 0.4, std::sin(hour) * r * 0.4, INK, lw * 1.6);
    StrokeLine(cr, 0.0, 0.0, std::cos(minute) * r * 0.6, std::sin(minute) * r * 0.6, INK, lw);
    Ellipse(cr, 0.0, 0.0, lw * 1.4, lw * 1.4);
    FillFlat(cr, o.accent);
}

void Cake(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Ellipse(cr, 0.0, h * 0.4, w / 2.0 - lw, h * 0.08);
    FillOutline(cr, Colour::Hex("e6e9ee"), lw);
    RoundRect(cr, -w * 0.4, -h * 0.05, w * 0.8, h * 0.42, lw * 2.0);
    FillOutline(cr, o.primary, lw);
    RoundRect(cr, -w * 0.3, -h * 0.28, w * 0.6, h * 0.26, lw * 2.0);
    FillOutline(cr, o.primary.Shade(0.15), lw);
    for (int i = 0; i < 5; ++i) {
        // The blobs run from -0.32 w to 0.32 w and span -0.09 h to 0.01 h, so they hide the seam
        // where the upper tier ends at -0.02 h.
        Ellipse(cr, -w * 0.32 + i * w * 0.16, -h * 0.04, w * 0.06, h * 0.05);
        FillFlat(cr, o.secondary);
    }
    StrokeLine(cr, -w * 0.4, h * 0.15, w * 0.4, h * 0.15, o.secondary, lw * 2.0);
    if (o.detail == 1) {
        for (int i = -1; i <= 1; ++i) {
            // A candle begins at -0.42 h and is 0.14 h tall, so it ends at -0.28 h, exactly on top
            // of the upper tier. Moving that tier means moving the candles and the cherry as well.
            cairo_rectangle(cr, i * w * 0.15 - w * 0.025, -h * 0.42, w * 0.05, h * 0.14);
            FillOutline(cr, o.accent, lw * 0.6);
            Ellipse(cr, i * w * 0.15, -h * 0.45, w * 0.025, h * 0.035);
            FillFlat(cr, Colour::Hex("ffb300"));
        }
    } else {
        Ellipse(cr, 0.0, -h * 0.34, w * 0.07, w * 0.07);
        FillOutline(cr, Colour::Hex("c81e3c"), lw);
    }
}

}  // namespace twinspot::content::painters
