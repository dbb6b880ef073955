/*
 * Paints plants, fruit, animals and sky objects with cairo, each in a box of w by h centred on the
 * origin with y pointing down, so the caller has to place the context first. A painter derives its
 * line width from the box and works from back to front, later shapes covering the joins of earlier
 * ones. Colours come from the SceneObject, along with fixed ones, and its detail value switches
 * between variants. Painters with irregular shapes draw from a generator seeded by the object, so
 * the same object gives the same shape again.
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
const Colour LEAF = Colour::Hex("4f9a3a");
const Colour BARK = Colour::Hex("8a5a34");

// Turns the axes first and then shifts the ellipse along the turned x axis, so its long side
// points away from the origin. With an angle of PI / 2 the centre lies at (0, distance), below the
// origin. A distance equal to rx puts the inner tip on the origin.
void Petal(cairo_t* cr, double angle, double distance, double rx, double ry, const Colour& c, double lw) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    Ellipse(cr, distance, 0.0, rx, ry);
    FillOutline(cr, c, lw);
    cairo_restore(cr);
}

}  // namespace

void Tree(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // The crown takes its five random numbers before the small accent dots take theirs, so
    // switching detail leaves the crown unchanged. A new draw placed earlier would reshape
    // everything after it.
    Random rnd(o.seed);
    GroundShadow(cr, w * 0.7, h / 2.0, h * 0.06);
    // The trunk tapers from 0.18 w at the foot to 0.1 w at its upper end, and is painted before
    // the crown.
    cairo_move_to(cr, -w * 0.09, h / 2.0 - h * 0.03);
    cairo_line_to(cr, -w * 0.05, -h * 0.05);
    cairo_line_to(cr, w * 0.05, -h * 0.05);
    cairo_line_to(cr, w * 0.09, h / 2.0 - h * 0.03);
    cairo_close_path(cr);
    FillOutline(cr, o.secondary, lw);
    const double top = -h / 2.0 + lw;
    const double r = w * 0.25;
    const double blobs[5][2] = {{0.0, 0.38}, {-0.22, 0.5}, {0.22, 0.5}, {-0.13, 0.28}, {0.14, 0.3}};
    // Each pair is a centre, x from the middle and y from the top after a shift of 0.2 and a scale
    // of 0.75: 0.38 becomes 0.18 * 0.75 = 0.135 h below the top. The list order is the paint
    // order, so the two upper blobs lie over the others.
    for (const auto& b : blobs) {
        const double jitter = rnd.Uniform(-0.02, 0.02);
        Ellipse(cr, (b[0] + jitter) * w, top + (b[1] - 0.2) * h * 0.75, r, r * 0.95);
        // The gradient's centre is up and to the left of the blob's and does not follow the
        // jitter.
        FillRadial(cr, o.primary, (b[0] - 0.08) * w, top + (b[1] - 0.28) * h * 0.75, r * 1.6);
        Outline(cr, o.primary, lw);
    }
    if (o.detail == 1) {
        for (int i = 0; i < 6; ++i) {
            const double ax = rnd.Uniform(-0.32, 0.32) * w;
            const double ay = top + rnd.Uniform(0.12, 0.42) * h;
            Ellipse(cr, ax, ay, w * 0.045, w * 0.045);
            FillOutline(cr, o.accent, lw * 0.7);
        }
    }
}

void PineTree(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.7, h / 2.0, h * 0.05);
    cairo_rectangle(cr, -w * 0.07, h * 0.3, w * 0.14, h * 0.17);
    FillOutline(cr, o.secondary, lw);
    // Each row holds the base line, the apex and the half width as fractions; the apex is raised
    // by another 0.1 h below. The lowest tier comes first and spans -0.05 h to 0.36 h, so every
    // higher tier overlaps the one beneath it.
    const double tiers[3][3] = {{0.36, 0.05, 0.5}, {0.28, -0.18, 0.46}, {0.2, -0.38, 0.44}};
    for (const auto& t : tiers) {
        const double half = t[2] * w;
        const double base = t[0] * h;
        const double apex = t[1] * h - h * 0.1;
        // The line width is taken off so that the outline stays in the box. The clamp matters for
        // the top tier, whose apex is at -0.48 h: with h = 100 and lw = 3 it moves from -48 to
        // -47.
        Triangle(cr, -half + lw, base, half - lw, base, 0.0, std::max(apex, -h / 2.0 + lw));
        FillOutline(cr, o.primary, lw);
        if (o.detail == 1) {
            // The cap ends 45% of the way down the tier and has 45% of its half width; as a
            // triangle widens evenly from its apex, the cap's sides follow the tier's slopes.
            // Starting one line width lower leaves the tier's outline visible at the tip.
            Triangle(cr, -half * 0.45, apex + (base - apex) * 0.45, half * 0.45, apex + (base - apex) * 0.45, 0.0,
                     std::max(apex, -h / 2.0 + lw) + lw);
            FillOutline(cr, Colour::Hex("f4f8ff"), lw * 0.6);
        }
    }
    // The two balls come after all tiers, or the upper tiers would cover them.
    Ellipse(cr, w * 0.12, h * 0.22, w * 0.04, w * 0.04);
    FillOutline(cr, o.accent, lw * 0.6);
    Ellipse(cr, -w * 0.16, -h * 0.02, w * 0.035, w * 0.035);
    FillOutline(cr, o.accent.Shade(0.3), lw * 0.6);
}

void Bush(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Random rnd(o.seed);
    GroundShadow(cr, w * 0.9, h / 2.0, h * 0.12);
    const double blobs[4][3] = {{-0.25, 0.15, 0.25}, {0.25, 0.15, 0.25}, {0.0, -0.05, 0.32}, {-0.05, 0.2, 0.26}};
    for (const auto& b : blobs) {
        // The limit of 1.4 h keeps a wide, low bush from growing out of its box. For w = 200 and h
        // = 100 the middle blob gets r = 0.32 * 140 = 44.8 and reaches up to about -43; with the
        // full width it would reach -59, past the edge at -50.
        const double r = b[2] * std::min(w, h * 1.4);
        Ellipse(cr, b[0] * w, b[1] * h, r, r * 0.85);
        FillRadial(cr, o.primary, b[0] * w - r * 0.3, b[1] * h - r * 0.4, r * 1.5);
        Outline(cr, o.primary, lw);
    }
    if (o.detail == 1) {
        for (int i = 0; i < 7; ++i) {
            const double fx = rnd.Uniform(-0.3, 0.3) * w;
            const double fy = rnd.Uniform(-0.2, 0.25) * h;
            // Five dots 72 degrees apart form a blossom. Both offsets scale with w, so the ring
            // stays round in a box that is not square.
            for (int k = 0; k < 5; ++k) {
                Ellipse(cr, fx + std::cos(k * 2.0 * PI / 5.0) * w * 0.025, fy + std::sin(k * 2.0 * PI / 5.0) * w * 0.025,
                        w * 0.022, w * 0.022);
                FillFlat(cr, o.accent);
            }
            Ellipse(cr, fx, fy, w * 0.015, w * 0.015);
            FillFlat(cr, Colour::Hex("ffe066"));
        }
    }
}

void Flower(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h) * 0.8;
    // Petals reach 0.4 w from the head's centre, or 0.34 w in the variant with ten, so 0.45 w
    // leaves room for them below the top edge.
    const double headY = -h / 2.0 + w * 0.45;
    // A wide dark line under a narrower green one gives the stem a rim of 0.015 w on each side.
    // Both come before the head, which hides their upper end.
    StrokeLine(cr, 0.0, headY, 0.0, h / 2.0 - lw, LEAF.Shade(-0.3), w * 0.08);
    StrokeLine(cr, 0.0, headY, 0.0, h / 2.0 - lw, LEAF, w * 0.05);
    cairo_save(cr);
    // Moves the pivot onto the stem, so that Petal can serve as a leaf; the negative angle lifts
    // it to the right, as y points down.
    cairo_translate(cr, 0.0, h * 0.2);
    Petal(cr, -0.6, w * 0.2, w * 0.18, w * 0.07, LEAF, lw);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.0, headY);
    // Ten petals stand 36 degrees apart and are shorter, six stand 60 degrees apart. Distance and
    // length are the same value, so the inner tips meet in the middle, where the disc painted
    // afterwards covers them.
    const int petals = o.detail == 1 ? 10 : 6;
    const double petalLength = o.detail == 1 ? 0.17 : 0.2;
    for (int i = 0; i < petals; ++i) {
        Petal(cr, i * 2.0 * PI / petals, w * petalLength, w * petalLength, w * 0.1, o.primary, lw);
    }
    Ellipse(cr, 0.0, 0.0, w * 0.13, w * 0.13);
    FillRadial(cr, o.accent, -w * 0.04, -w * 0.04, w * 0.16);
    Outline(cr, o.accent, lw);
    cairo_restore(cr);
}

void Tulip(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h) * 0.8;
    const double headBottom = -h / 2.0 + h * 0.38;
    StrokeLine(cr, 0.0, headBottom, 0.0, h / 2.0 - lw, LEAF.Shade(-0.3), w * 0.1);
    StrokeLine(cr, 0.0, headBottom, 0.0, h / 2.0 - lw, LEAF, w * 0.06);
    // The leaf's two curves run from the stem's foot out to the tip at (0.3 w, -0.05 h) and back
    // along a flatter line, which leaves a blade between them.
    cairo_move_to(cr, 0.0, h / 2.0 - lw);
    cairo_curve_to(cr, w * 0.45, h * 0.25, w * 0.4, h * 0.0, w * 0.3, -h * 0.05);
    cairo_curve_to(cr, w * 0.25, h * 0.15, w * 0.1, h * 0.3, 0.0, h / 2.0 - lw);
    FillOutline(cr, LEAF, lw);
    const double top = -h / 2.0 + lw;
    cairo_move_to(cr, -w * 0.35, top + h * 0.05);
    cairo_curve_to(cr, -w * 0.4, headBottom, w * 0.4, headBottom, w * 0.35, top + h * 0.05);
    // The rim zigzags back from right to left: two notches at 0.12 h on either side of the middle
    // point make three teeth.
    cairo_line_to(cr, w * 0.18, top + h * 0.12);
    cairo_line_to(cr, 0.0, top);
    cairo_line_to(cr, -w * 0.18, top + h * 0.12);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        StrokeLine(cr, 0.0, top + h * 0.06, 0.0, headBottom - h * 0.06, o.accent, w * 0.08);
    }
}

void Mushroom(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.6, h / 2.0, h * 0.08);
    // The stalk reaches up to -0.05 h while the cap's lower edge is at 0.02 h, so the cap, painted
    // next, covers the joint.
    RoundRect(cr, -w * 0.15, -h * 0.05, w * 0.3, h * 0.5, w * 0.1);
    FillOutline(cr, Colour::Hex("f3e6cf"), lw);
    cairo_move_to(cr, -w / 2.0 + lw, h * 0.02);
    // The handles lie above the box at -0.62 h, but a cubic with both handles at one height covers
    // three quarters of the way to them: 0.02 - 0.75 * 0.64 puts the top at -0.46 h, inside the
    // box.
    cairo_curve_to(cr, -w / 2.0, -h * 0.62, w / 2.0, -h * 0.62, w / 2.0 - lw, h * 0.02);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    // Here detail 0 is the variant with the extra marks.
    if (o.detail == 0) {
        const double spots[4][3] = {{-0.22, -0.1, 0.07}, {0.05, -0.28, 0.08}, {0.24, -0.08, 0.06}, {-0.02, -0.06, 0.05}};
        for (const auto& s : spots) {
            Ellipse(cr, s[0] * w, s[1] * h, s[2] * w, s[2] * w * 0.8);
            FillFlat(cr, Colour::Hex("fffaf0"));
        }
    }
}

void Rock(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Random rnd(o.seed);
    const int corners = 9;
    // Nine corners, 22.5 degrees apart, run from the left over the top to the right; the sine is
    // negative on that half, which is up. Each radius shrinks by up to 18% to make the outline
    // uneven. The arc is centred at 0.3 h, so a full radius peaks at -0.45 h plus the line width.
    for (int i = 0; i < corners; ++i) {
        const double a = PI + i * PI / (corners - 1);
        const double r = rnd.Uniform(0.82, 1.0);
        const double x = std::cos(a) * (w / 2.0 - lw) * r;
        const double y = h * 0.3 + std::sin(a) * (h * 0.75 - lw) * r;
        if (i == 0) {
            cairo_move_to(cr, x, std::min(y, h / 2.0 - lw));
        } else {
            cairo_line_to(cr, x, std::min(y, h / 2.0 - lw));
        }
    }
    // The two base corners are not varied, so the rock stands on a level line across the full
    // width.
    cairo_line_to(cr, w / 2.0 - lw, h / 2.0 - lw);
    cairo_line_to(cr, -w / 2.0 + lw, h / 2.0 - lw);
    cairo_close_path(cr);
    FillRadial(cr, o.primary, -w * 0.15, -h * 0.1, std::max(w, h) * 0.8);
    Outline(cr, o.primary, lw);
    StrokeLine(cr, -w * 0.15, -h * 0.05, w * 0.05, h * 0.1, o.primary.Shade(-0.35), lw * 0.8);
    if (o.detail == 1) {
        Ellipse(cr, -w * 0.1, -h * 0.25, w * 0.25, h * 0.12);
        FillOutline(cr, Colour::Hex("6fae3f"), lw * 0.7);
    }
}

void Cloud(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h) * 0.7;
    const double puffs[5][3] = {{-0.3, 0.15, 0.2}, {-0.1, -0.05, 0.28}, {0.15, -0.12, 0.3}, {0.33, 0.1, 0.18}, {0.0, 0.18, 0.25}};
    // The puffs are gathered in one path, so anything left in the context would become part of the
    // cloud.
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        Ellipse(cr, p[0] * w, p[1] * h, p[2] * w, p[2] * w * 0.8);
    }
    if (o.detail == 1) {
        Ellipse(cr, -0.38 * w, -0.05 * h, 0.1 * w, 0.1 * w);
    }
    // Overlapping puffs count as filled under this rule; the even-odd rule would cut holes where
    // two of them meet.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The outline goes under the fill, so the puffs read as one cloud instead of separate rings.
    cairo_path_t* path = cairo_copy_path(cr);
    // The fill hides the inner half of this stroke, so the double width leaves about lw showing
    // around the cloud.
    Outline(cr, o.primary.Shade(0.35), lw * 2.0);
    cairo_append_path(cr, path);
    // cairo_copy_path hands the copy to the caller, which has to release it.
    cairo_path_destroy(path);
    FillShaded(cr, o.primary, 0.1);
    // Leaves no puffs behind for the next shape drawn on this context.
    cairo_new_path(cr);
}

void Sun(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double r = std::min(w, h) * 0.3;
    const double outer = std::min(w, h) / 2.0 - lw;
    // Twelve rays stand 30 degrees apart. For a box of 100 and lw = 2, the disc has a radius of 30
    // and the rays run from 33 to 48, clear of the disc and inside the box.
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6.0;
        Triangle(cr, std::cos(a - 0.12) * r * 1.1, std::sin(a - 0.12) * r * 1.1, std::cos(a) * outer, std::sin(a) * outer,
                 std::cos(a + 0.12) * r * 1.1, std::sin(a + 0.12) * r * 1.1);
        FillOutline(cr, o.secondary, lw * 0.7);
    }
    Ellipse(cr, 0.0, 0.0, r, r);
    FillRadial(cr, o.primary, -r * 0.3, -r * 0.3, r * 1.3);
    Outline(cr, o.primary, lw);
    if (o.detail == 1) {
        Ellipse(cr, -r * 0.35, -r * 0.15, r * 0.1, r * 0.14);
        FillFlat(cr, INK);
        Ellipse(cr, r * 0.35, -r * 0.15, r * 0.1, r * 0.14);
        FillFlat(cr, INK);
        // With y pointing down, 0.2 PI to 0.8 PI is the lower part of the circle, which makes a
        // smile. cairo_arc draws a line from an existing current point, so the path has to be
        // empty here.
        cairo_arc(cr, 0.0, r * 0.1, r * 0.45, 0.2 * PI, 0.8 * PI);
        Outline(cr, o.primary, lw * 1.2);
    }
}

void Butterfly(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h) * 0.8;
    // Runs for -1 and 1 only; the factor mirrors the wings about the body.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, side * w * 0.24, -h * 0.14, w * 0.24, h * 0.3);
        FillOutline(cr, o.primary, lw);
        Ellipse(cr, side * w * 0.2, h * 0.24, w * 0.17, h * 0.22);
        FillOutline(cr, o.primary.Shade(-0.15), lw);
        if (o.detail == 1) {
            Ellipse(cr, side * w * 0.26, -h * 0.16, w * 0.09, h * 0.11);
            FillOutline(cr, o.accent, lw * 0.6);
        }
    }
    // Follows the wings because it covers their inner edges: the upper pair meets at x = 0 and the
    // lower pair stops 0.03 w short of it, within the body's half width of 0.05 w.
    Ellipse(cr, 0.0, 0.0, w * 0.05, h * 0.36);
    FillOutline(cr, INK.Shade(0.2), lw);
    StrokeLine(cr, 0.0, -h * 0.3, -w * 0.12, -h / 2.0 + lw, INK, lw);
    StrokeLine(cr, 0.0, -h * 0.3, w * 0.12, -h / 2.0 + lw, INK, lw);
}

void Bird(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // The bird faces right. The tail comes first and ends at -0.2 w, under the body, which begins
    // at -0.32 w.
    Triangle(cr, -w / 2.0 + lw, -h * 0.05, -w * 0.2, -h * 0.15, -w * 0.22, h * 0.15);
    FillOutline(cr, o.primary.Shade(-0.2), lw);
    Ellipse(cr, -w * 0.02, h * 0.05, w * 0.3, h * 0.3);
    FillOutline(cr, o.primary, lw);
    Ellipse(cr, w * 0.25, -h * 0.15, w * 0.17, w * 0.17);
    FillOutline(cr, o.primary, lw);
    Triangle(cr, w * 0.38, -h * 0.2, w / 2.0 - lw, -h * 0.1, w * 0.38, -h * 0.06);
    FillOutline(cr, Colour::Hex("f2a531"), lw * 0.7);
    Ellipse(cr, w * 0.29, -h * 0.18, w * 0.035, w * 0.035);
    FillFlat(cr, INK);
    // Both branches only build a path, a raised wing or a folded one, and share the fill below.
    if (o.detail == 1) {
        cairo_move_to(cr, -w * 0.15, 0.0);
        cairo_curve_to(cr, -w * 0.1, -h * 0.45, w * 0.05, -h / 2.0 + lw, w * 0.1, -h * 0.05);
        cairo_close_path(cr);
    } else {
        Ellipse(cr, -w * 0.05, h * 0.08, w * 0.18, h * 0.12);
    }
    FillOutline(cr, o.secondary, lw);
    Ellipse(cr, w * 0.05, h * 0.25, w * 0.12, h * 0.08);
    FillFlat(cr, o.secondary.Shade(0.4).WithAlpha(0.8));
}

void PalmTree(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.5, h / 2.0, h * 0.04);
    const double topY = -h * 0.28;
    // The trunk is stacked from six pieces, with t running from 0 at the foot to 1 at the crown.
    // The sine bends it to the right by up to about 0.12 w. A piece narrows to 0.9 of its own
    // base, slightly less than the base of the next (0.063 w against about 0.066 w), so steps show
    // like rings.
    for (int i = 0; i < 6; ++i) {
        const double t0 = i / 6.0;
        const double t1 = (i + 1) / 6.0;
        const double y0 = h / 2.0 - lw - (h / 2.0 - lw - topY) * t0;
        const double y1 = h / 2.0 - lw - (h / 2.0 - lw - topY) * t1;
        const double x0 = std::sin(t0 * 1.6) * w * 0.12;
        const double x1 = std::sin(t1 * 1.6) * w * 0.12;
        const double half = w * (0.07 - 0.025 * t0);
        cairo_move_to(cr, x0 - half, y0);
        cairo_line_to(cr, x1 - half * 0.9, y1);
        cairo_line_to(cr, x1 + half * 0.9, y1);
        cairo_line_to(cr, x0 + half, y0);
        cairo_close_path(cr);
        FillOutline(cr, o.secondary, lw * 0.8);
    }
    // The trunk's x at t = 1, by the same formula as in the loop; if one changes, the other must,
    // or the fronds leave the trunk.
    const double cx = std::sin(1.6) * w * 0.12;
    // In radians with y pointing down, so negative angles point up: -2.9 is almost straight left
    // and 0.45 droops to the right.
    const double angles[7] = {-2.9, -2.3, -1.7, -1.2, -0.6, -0.1, 0.45};
    for (double a : angles) {
        // Saved and restored per frond, as the shifts and turns would otherwise add up.
        cairo_save(cr);
        cairo_translate(cr, cx, topY);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0.0, 0.0);
        cairo_curve_to(cr, w * 0.15, -h * 0.09, w * 0.3, -h * 0.06, w * 0.42, h * 0.05);
        cairo_curve_to(cr, w * 0.28, h * 0.02, w * 0.12, h * 0.03, 0.0, 0.0);
        FillOutline(cr, o.primary, lw * 0.8);
        cairo_restore(cr);
    }
    // Painted after the fronds, so that they hang in front of where the fronds meet.
    if (o.detail == 1) {
        for (int i = -1; i <= 1; ++i) {
            Ellipse(cr, cx + i * w * 0.05, topY + h * 0.04, w * 0.045, w * 0.045);
            FillOutline(cr, Colour::Hex("7a4a22"), lw * 0.7);
        }
    }
}

void Pumpkin(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.9, h / 2.0, h * 0.1);
    // The stem precedes the lobes, which overlap its lower end.
    RoundRect(cr, -w * 0.05, -h / 2.0 + lw, w * 0.1, h * 0.25, w * 0.03);
    FillOutline(cr, Colour::Hex("5f7a2e"), lw);
    // Each pair is a centre and a half width. The outer lobes reach 0.28 + 0.2 = 0.48 w and come
    // first, so the inner ones overlap them and show as ribs.
    const double lobes[4][2] = {{-0.28, 0.2}, {0.28, 0.2}, {-0.1, 0.26}, {0.1, 0.26}};
    for (const auto& l : lobes) {
        Ellipse(cr, l[0] * w, h * 0.08, l[1] * w, h * 0.36);
        FillRadial(cr, o.primary, l[0] * w - w * 0.05, -h * 0.1, w * 0.4);
        Outline(cr, o.primary, lw);
    }
    if (o.detail == 1) {
        Triangle(cr, -w * 0.2, -h * 0.02, -w * 0.08, -h * 0.02, -w * 0.14, -h * 0.14);
        FillFlat(cr, Colour::Hex("ffd84a"));
        Triangle(cr, w * 0.2, -h * 0.02, w * 0.08, -h * 0.02, w * 0.14, -h * 0.14);
        FillFlat(cr, Colour::Hex("ffd84a"));
        // Closing the curve gives the mouth a straight upper edge; the lower one dips to about
        // 0.22 h, three quarters of the way to its handles.
        cairo_move_to(cr, -w * 0.2, h * 0.12);
        cairo_curve_to(cr, -w * 0.1, h * 0.25, w * 0.1, h * 0.25, w * 0.2, h * 0.12);
        cairo_close_path(cr);
        FillFlat(cr, Colour::Hex("ffd84a"));
    }
}

void Apple(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double r = std::min(w, h) * 0.4;
    StrokeLine(cr, 0.0, -h * 0.25, w * 0.06, -h / 2.0 + lw, BARK, lw * 1.2);
    cairo_move_to(cr, 0.0, -h * 0.22);
    // Both halves begin and end on the middle line. The upper handles lie above the start, which
    // raises the shoulders around a dimple for the stalk. The handles at 1.25 r and 1.3 r take the
    // sides out to only about 0.96 r.
    cairo_curve_to(cr, -r * 1.25, -h * 0.42, -r * 1.3, h * 0.48, 0.0, h * 0.42);
    cairo_curve_to(cr, r * 1.3, h * 0.48, r * 1.25, -h * 0.42, 0.0, -h * 0.22);
    FillRadial(cr, o.primary, -r * 0.4, -r * 0.2, r * 1.4);
    Outline(cr, o.primary, lw);
    Gloss(cr, -r * 0.45, -r * 0.05, r * 0.12, r * 0.22);
    if (o.detail == 0) {
        cairo_save(cr);
        cairo_translate(cr, w * 0.14, -h * 0.34);
        // The negative turn lifts the leaf's right end; shifting first makes it turn about its own
        // centre.
        cairo_rotate(cr, -0.5);
        Ellipse(cr, 0.0, 0.0, w * 0.14, w * 0.06);
        FillOutline(cr, LEAF, lw * 0.7);
        cairo_restore(cr);
    }
}

void Pear(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    StrokeLine(cr, 0.0, -h * 0.3, -w * 0.05, -h / 2.0 + lw, BARK, lw * 1.2);
    cairo_move_to(cr, 0.0, -h * 0.32);
    cairo_curve_to(cr, -w * 0.2, -h * 0.32, -w * 0.15, -h * 0.05, -w * 0.35, h * 0.18);
    // The belly goes from side to side in one curve, with handles at 0.5 h that bring it down to
    // 0.42 h. The curves before and after it mirror each other to form the neck.
    cairo_curve_to(cr, -w * 0.5, h * 0.5, w * 0.5, h * 0.5, w * 0.35, h * 0.18);
    cairo_curve_to(cr, w * 0.15, -h * 0.05, w * 0.2, -h * 0.32, 0.0, -h * 0.32);
    FillRadial(cr, o.primary, -w * 0.1, h * 0.05, w * 0.6);
    Outline(cr, o.primary, lw);
    if (o.detail == 1) {
        Ellipse(cr, w * 0.15, h * 0.2, w * 0.07, w * 0.05);
        FillFlat(cr, o.primary.Shade(-0.45));
        Ellipse(cr, -w * 0.12, h * 0.28, w * 0.05, w * 0.04);
        FillFlat(cr, o.primary.Shade(-0.45));
    }
    // Comes last, so the highlight lies over the body and any spots.
    Gloss(cr, -w * 0.15, h * 0.12, w * 0.05, h * 0.08);
}

}  // namespace twinspot::content::painters
