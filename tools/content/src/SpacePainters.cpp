/*
 * Draws space objects with cairo, one function per kind, in a box of w by h centred on the origin
 * with y pointing down. Parts are painted from back to front, so moving a call changes what covers
 * what. The scene object gives the colours and a detail value that selects one of two variants.
 * Planet and Moon also place their spots with a generator started from the object's seed.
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
// INK and WHITE have other values than in the sea painters; the constants are local to each file,
// so the two sets do not clash.
const Colour INK = Colour::Hex("1d1b26");
const Colour WHITE = Colour::Hex("f7f7fb");
const Colour GLASS = Colour::Hex("9fd8ef");
const Colour FLAME = Colour::Hex("ffb020");

}  // namespace

void Planet(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Random rnd(o.seed);
    // With a ring the globe shrinks from 0.46 to 0.3 of the smaller side, to leave room for the
    // ring around it.
    const double r = std::min(w, h) * (o.detail == 1 ? 0.3 : 0.46);
    if (o.detail == 1) {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.28);
        // The upper half of the ring is its far side, so it is drawn before the globe, which then
        // hides its middle.
        cairo_arc(cr, 0.0, 0.0, w / 2.0 - lw * 2.0, PI, 2.0 * PI);
        // Restoring before the stroke matters: the squashed arc stays in the path, but the pen is
        // no longer squashed, so the line has an even width.
        cairo_restore(cr);
        Outline(cr, o.accent, lw * 3.5);
    }
    Ellipse(cr, 0.0, 0.0, r, r);
    FillRadial(cr, o.primary, -r * 0.35, -r * 0.35, r * 1.5);
    Outline(cr, o.primary, lw);
    for (int i = 0; i < 3; ++i) {
        // The farthest centre is about 0.71 r out, and with a radius of 0.14 r the spot still ends
        // inside the globe.
        Ellipse(cr, rnd.Uniform(-0.5, 0.5) * r, rnd.Uniform(-0.5, 0.5) * r, r * 0.14, r * 0.11);
        FillFlat(cr, o.secondary.WithAlpha(0.8));
    }
    if (o.detail == 1) {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.28);
        // The near half goes over the globe and closes the ring in front of it.
        cairo_arc(cr, 0.0, 0.0, w / 2.0 - lw * 2.0, 0.0, PI);
        cairo_restore(cr);
        Outline(cr, o.accent, lw * 3.5);
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.28);
        // The same arc again, for a narrower stroke on top: 2 lw over 3.5 lw leaves an edge of
        // 0.75 lw on both sides.
        cairo_arc(cr, 0.0, 0.0, w / 2.0 - lw * 2.0, 0.0, PI);
        cairo_restore(cr);
        SetColour(cr, o.accent);
        cairo_set_line_width(cr, lw * 2.0);
        cairo_stroke(cr);
    }
}

// Paints flame and fins before the hull, which reaches down to 0.32h and so covers the flame's
// base at 0.3h. The nose cone comes last and starts from the same tip as the hull.
void Rocket(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Triangle(cr, -w * 0.16, h * 0.3, w * 0.16, h * 0.3, 0.0, h / 2.0 - lw);
    FillOutline(cr, FLAME, lw);
    for (int side = -1; side <= 1; side += 2) {
        Triangle(cr, side * w * 0.2, -h * 0.02, side * (w / 2.0 - lw), h * 0.3, side * w * 0.2, h * 0.3);
        FillOutline(cr, o.secondary, lw);
    }
    cairo_move_to(cr, 0.0, -h / 2.0 + lw);
    cairo_curve_to(cr, w * 0.32, -h * 0.3, w * 0.26, h * 0.1, w * 0.2, h * 0.32);
    cairo_line_to(cr, -w * 0.2, h * 0.32);
    cairo_curve_to(cr, -w * 0.26, h * 0.1, -w * 0.32, -h * 0.3, 0.0, -h / 2.0 + lw);
    FillOutline(cr, o.primary, lw);
    Ellipse(cr, 0.0, -h * 0.1, w * 0.12, w * 0.12);
    FillOutline(cr, GLASS, lw);
    if (o.detail == 1) {
        cairo_rectangle(cr, -w * 0.22, h * 0.1, w * 0.44, h * 0.06);
        FillFlat(cr, o.accent);
    }
    cairo_move_to(cr, 0.0, -h / 2.0 + lw);
    cairo_curve_to(cr, w * 0.14, -h * 0.42, w * 0.19, -h * 0.36, w * 0.22, -h * 0.3);
    cairo_line_to(cr, -w * 0.22, -h * 0.3);
    cairo_curve_to(cr, -w * 0.19, -h * 0.36, -w * 0.14, -h * 0.42, 0.0, -h / 2.0 + lw);
    FillOutline(cr, o.secondary, lw);
}

void Ufo(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    if (o.detail == 1) {
        Triangle(cr, -w * 0.2, h * 0.1, w * 0.2, h * 0.1, 0.0, h * 0.1);
        // The light beam widens from 0.15w to 0.3w on both sides. It is drawn first, so that the
        // saucer covers its upper edge.
        cairo_move_to(cr, -w * 0.15, h * 0.1);
        cairo_line_to(cr, -w * 0.3, h / 2.0 - lw);
        cairo_line_to(cr, w * 0.3, h / 2.0 - lw);
        cairo_line_to(cr, w * 0.15, h * 0.1);
        cairo_close_path(cr);
        FillFlat(cr, Colour::Hex("f3f59a").WithAlpha(0.45));
    }
    cairo_move_to(cr, -w * 0.24, -h * 0.08);
    // The dome peaks at about -0.38h, since the curve stays below its control points. The saucer
    // drawn next hides the flat base at -0.08h.
    cairo_curve_to(cr, -w * 0.24, -h * 0.48, w * 0.24, -h * 0.48, w * 0.24, -h * 0.08);
    cairo_close_path(cr);
    FillRadial(cr, GLASS.WithAlpha(0.9), -w * 0.08, -h * 0.3, w * 0.3);
    Outline(cr, GLASS, lw);
    Ellipse(cr, 0.0, 0.0, w / 2.0 - lw, h * 0.14);
    FillOutline(cr, o.primary, lw);
    for (int i = 0; i < 5; ++i) {
        Ellipse(cr, -w * 0.32 + i * w * 0.16, h * 0.02, w * 0.03, w * 0.03);
        FillOutline(cr, o.accent, lw * 0.6);
    }
}

void Satellite(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const int cells = o.detail == 1 ? 2 : 3;
    for (int side = -1; side <= 1; side += 2) {
        StrokeLine(cr, side * w * 0.1, 0.0, side * w * 0.18, 0.0, Colour::Hex("9aa2ad"), lw * 1.5);
        // The left panel starts at the box edge and the right one at 0.18w. With a width of 0.32w
        // - lw, both lie between 0.18w and 0.5w - lw from the centre.
        const double x0 = side < 0 ? -w / 2.0 + lw : w * 0.18;
        const double pw = w * 0.32 - lw;
        cairo_rectangle(cr, x0, -h * 0.22, pw, h * 0.44);
        FillOutline(cr, o.secondary, lw);
        // Draws one divider fewer than there are cells: two lines for three cells, one for two.
        for (int i = 1; i < cells; ++i) {
            StrokeLine(cr, x0 + pw * i / cells, -h * 0.22, x0 + pw * i / cells, h * 0.22, o.secondary.Shade(0.5), lw * 0.6);
        }
    }
    // The body follows the struts, which start at 0.1w, and covers their inner ends with its half
    // width of 0.12w.
    RoundRect(cr, -w * 0.12, -h * 0.3, w * 0.24, h * 0.6, lw * 2.0);
    FillOutline(cr, o.primary, lw);
    StrokeLine(cr, 0.0, -h * 0.3, 0.0, -h * 0.42, Colour::Hex("9aa2ad"), lw);
    Ellipse(cr, 0.0, -h * 0.44, w * 0.03, w * 0.03);
    FillFlat(cr, o.accent);
}

void Star(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double r = std::min(w, h) / 2.0 - lw;
    // The four-pointed variant also has a smaller inner radius, which makes its points slimmer.
    const int points = o.detail == 1 ? 4 : 5;
    StarPath(cr, 0.0, 0.0, r, r * (o.detail == 1 ? 0.35 : 0.45), points);
    FillRadial(cr, o.primary, 0.0, 0.0, r);
    Outline(cr, o.primary, lw);
}

void Comet(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double r = h * 0.3;
    // Places the head so that its right side ends lw short of the box edge.
    const double headX = w / 2.0 - r - lw;
    for (int i = 0; i < 3; ++i) {
        // The three layers are nested, at 0.3h, 0.22h and 0.14h, and run to one point on the left.
        // The widest equals the head's radius, so the tail joins the head at full breadth.
        const double spread = h * (0.3 - i * 0.08);
        cairo_move_to(cr, headX, -spread);
        cairo_curve_to(cr, 0.0, -spread * 0.8, -w * 0.3, -spread * 0.2, -w / 2.0 + lw, 0.0);
        cairo_curve_to(cr, -w * 0.3, spread * 0.2, 0.0, spread * 0.8, headX, spread);
        cairo_close_path(cr);
        // Opacity grows inwards, 0.6, 0.75 and 0.9, so the core looks brightest.
        FillFlat(cr, (i == 0 ? o.secondary : (i == 1 ? o.primary : WHITE)).WithAlpha(0.6 + 0.15 * i));
    }
    Ellipse(cr, headX, 0.0, r, r);
    FillRadial(cr, WHITE, headX - r * 0.3, -r * 0.3, r * 1.3);
    Outline(cr, o.primary, lw);
    if (o.detail == 1) {
        Ellipse(cr, headX, 0.0, r * 0.4, r * 0.4);
        FillFlat(cr, o.accent);
    }
}

void Moon(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Random rnd(o.seed);
    const double r = std::min(w, h) / 2.0 - lw;
    if (o.detail == 1) {
        cairo_arc(cr, 0.0, 0.0, r, -PI * 0.5, PI * 0.5);
        cairo_arc_negative(cr, r * 0.35, 0.0, r * 1.06, PI * 0.62, -PI * 0.62);
        cairo_close_path(cr);
        FillRadial(cr, o.primary, -r * 0.4, -r * 0.2, r * 1.3);
        Outline(cr, o.primary, lw);
        // This variant ends here; the craters below belong to the full disc only.
        return;
    }
    Ellipse(cr, 0.0, 0.0, r, r);
    FillRadial(cr, o.primary, -r * 0.35, -r * 0.35, r * 1.4);
    Outline(cr, o.primary, lw);
    for (int i = 0; i < 5; ++i) {
        // Named values fix the order in which x, y and radius are drawn from the generator. At
        // most a crater reaches 0.78 r + 0.16 r = 0.94 r, so it stays on the disc.
        const double cx = rnd.Uniform(-0.55, 0.55) * r;
        const double cy = rnd.Uniform(-0.55, 0.55) * r;
        const double cr2 = rnd.Uniform(0.08, 0.16) * r;
        Ellipse(cr, cx, cy, cr2, cr2);
        FillFlat(cr, o.primary.Shade(-0.2));
    }
}

// Works from the backpack forwards: limbs, torso, helmet, visor. The torso covers the inner ends
// of arms and legs, and the helmet overlaps the torso's top.
void Astronaut(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    RoundRect(cr, -w * 0.36, -h * 0.12, w * 0.72, h * 0.4, lw * 3.0);
    FillOutline(cr, Colour::Hex("c9ced6"), lw);
    for (int side = -1; side <= 1; side += 2) {
        // Limbs are drawn twice, dark and then white. The widths 0.16w and 0.12w leave a rim of
        // 0.02w on both sides, and the legs use the same difference.
        StrokeLine(cr, side * w * 0.22, -h * 0.02, side * (w / 2.0 - lw * 3.0), h * 0.15, WHITE.Shade(-0.45), w * 0.16);
        StrokeLine(cr, side * w * 0.22, -h * 0.02, side * (w / 2.0 - lw * 3.0), h * 0.15, WHITE, w * 0.12);
        // The foot stops 0.1w above the bottom, which leaves room for half of the 0.18w stroke.
        StrokeLine(cr, side * w * 0.12, h * 0.25, side * w * 0.14, h / 2.0 - w * 0.1, WHITE.Shade(-0.45), w * 0.18);
        StrokeLine(cr, side * w * 0.12, h * 0.25, side * w * 0.14, h / 2.0 - w * 0.1, WHITE, w * 0.14);
    }
    RoundRect(cr, -w * 0.26, -h * 0.1, w * 0.52, h * 0.38, lw * 3.0);
    FillOutline(cr, WHITE, lw);
    cairo_rectangle(cr, -w * 0.1, 0.0, w * 0.2, h * 0.1);
    FillOutline(cr, o.accent, lw * 0.7);
    Ellipse(cr, 0.0, -h * 0.28, w * 0.28, h * 0.2);
    FillOutline(cr, WHITE, lw);
    Ellipse(cr, w * 0.02, -h * 0.28, w * 0.19, h * 0.13);
    // The highlight sits up and to the left of the visor's centre, near the gloss added below.
    FillRadial(cr, o.primary, -w * 0.05, -h * 0.32, w * 0.25);
    Outline(cr, INK, lw);
    Gloss(cr, -w * 0.06, -h * 0.32, w * 0.05, h * 0.03, 0.6);
    if (o.detail == 1) {
        StrokeLine(cr, w * 0.2, -h * 0.36, w * 0.28, -h / 2.0 + lw, Colour::Hex("9aa2ad"), lw);
        Ellipse(cr, w * 0.28, -h / 2.0 + lw * 2.0, lw * 1.5, lw * 1.5);
        FillFlat(cr, Colour::Hex("ff4d4d"));
    }
}

}  // namespace twinspot::content::painters
