/*
 * Draws the game's interface art with cairo and saves it as PNG and JPEG files plus a JSON
 * manifest. Small painters take a context and a pixel size and build a picture from back to front,
 * so later shapes cover earlier ones. Specs pairs painters with a name, a size and a stretch
 * inset, and Write walks that table, giving each entry a new Canvas. Map backgrounds then come
 * from the themes' backdrop functions and portraits from Avatar. The seed reaches just these last
 * two, so the sprites of the table come out the same for any seed.
 */
#include "SpriteWriter.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "JpegCodec.h"
#include "PaintKit.h"
#include "Random.h"
#include "TextFile.h"
#include "Theme.h"

namespace twinspot::content {

namespace {

using namespace paint;
constexpr double PI = std::numbers::pi;
const Colour INK = Colour::Hex("2b2320");
const Colour GOLD = Colour::Hex("ffc53a");

using Drawing = std::function<void(cairo_t*, double w, double h)>;

// One row of the sprite table. The name serves as both the PNG's base name and the manifest key,
// so it has to be unique.
struct SpriteSpec {
    std::string name;
    int width;
    int height;
    // One inset in pixels that Write repeats for all four sides; 0 marks a sprite that is not
    // stretched.
    int border;
    Drawing draw;
};

// Unlimited also calls this painter for its base picture, so a change to the shape alters both
// energy icons.
void Bolt(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.58, h * 0.06);
    cairo_line_to(cr, w * 0.22, h * 0.56);
    cairo_line_to(cr, w * 0.47, h * 0.56);
    cairo_line_to(cr, w * 0.38, h * 0.94);
    cairo_line_to(cr, w * 0.78, h * 0.42);
    cairo_line_to(cr, w * 0.53, h * 0.42);
    cairo_close_path(cr);
    FillOutline(cr, Colour::Hex("ffd23f"), w * 0.05);
}

// Insets and radii are fixed pixels, not fractions of the size, to suit nine-slice stretching. The
// rounded corners end at most 48 pixels from an edge (the inner sheet's bottom: 22 + 26), inside
// the 56-pixel border given in Specs. Enlarging a radius or inset may mean enlarging that border
// too.
void Panel(cairo_t* cr, double w, double h, const Colour& fill) {
    RoundRect(cr, 6.0, 10.0, w - 12.0, h - 12.0, 36.0);
    FillFlat(cr, Colour{0.0, 0.0, 0.0, 0.25});
    RoundRect(cr, 4.0, 4.0, w - 8.0, h - 14.0, 36.0);
    FillOutline(cr, fill, 4.0);
    RoundRect(cr, 16.0, 16.0, w - 32.0, h - 38.0, 26.0);
    FillFlat(cr, fill.Shade(0.35).WithAlpha(0.6));
}

// The dark base reaches down to h - 2 and the face stops at h - 12, which leaves a 10-pixel lip
// that gives the button its depth.
void Button(cairo_t* cr, double w, double h, const Colour& fill) {
    RoundRect(cr, 4.0, 10.0, w - 8.0, h - 12.0, 30.0);
    FillFlat(cr, fill.Shade(-0.45));
    RoundRect(cr, 4.0, 4.0, w - 8.0, h - 16.0, 30.0);
    FillOutline(cr, fill, 4.0);
    // At the height of 112 used in Specs this strip is 96 * 0.4 = 38.4 pixels high, so the radius
    // of 18 just fits into half of it.
    RoundRect(cr, 16.0, 10.0, w - 32.0, (h - 16.0) * 0.4, 18.0);
    FillFlat(cr, Colour{1.0, 1.0, 1.0, 0.28});
}

void Coin(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.44, h * 0.44);
    // The gradient's centre lies up and left of the coin's centre, as if lit from there. The
    // Outline below gets no new path: it works on the ellipse that FillRadial leaves in place.
    FillRadial(cr, GOLD, w * 0.38, h * 0.36, w * 0.5);
    Outline(cr, GOLD, w * 0.04);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.32, h * 0.32);
    Outline(cr, GOLD.Shade(0.2), w * 0.03);
    StarPath(cr, w / 2.0, h / 2.0, w * 0.2, w * 0.09, 5);
    FillOutline(cr, GOLD.Shade(0.35), w * 0.02);
}

void Aim(cairo_t* cr, double w, double h) {
    const Colour red = Colour::Hex("e63946");
    for (int i = 0; i < 3; ++i) {
        // The radii shrink from 0.4 to 0.28 to 0.16 of the size, coloured red, white, red. The
        // largest must come first or it would hide the others.
        Ellipse(cr, w / 2.0, h / 2.0, w * (0.4 - i * 0.12), h * (0.4 - i * 0.12));
        FillOutline(cr, i % 2 == 0 ? red : Colour::Hex("ffffff"), w * 0.03);
    }
    // Four ticks at right angles run from 0.3 to 0.48 of the size, so they cross the outer ring's
    // edge at 0.4 and stick out beyond it.
    for (int k = 0; k < 4; ++k) {
        const double a = k * PI / 2.0;
        StrokeLine(cr, w / 2.0 + std::cos(a) * w * 0.3, h / 2.0 + std::sin(a) * h * 0.3, w / 2.0 + std::cos(a) * w * 0.48,
                   h / 2.0 + std::sin(a) * h * 0.48, INK, w * 0.05);
    }
}

void Compass(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.44, h * 0.44);
    FillOutline(cr, Colour::Hex("c9a66b"), w * 0.04);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.35, h * 0.35);
    FillRadial(cr, Colour::Hex("f7f1e3"), w * 0.4, h * 0.4, w * 0.4);
    // No Outline follows the fill above, so its ellipse is dropped here; otherwise it would become
    // part of the needle's path and be painted red.
    cairo_new_path(cr);
    // Both needle halves share the base from 0.44 to 0.56 at mid-height, with their tips at 0.18
    // and 0.82. The dot drawn last covers the joint.
    Triangle(cr, w * 0.44, h * 0.5, w * 0.56, h * 0.5, w * 0.5, h * 0.18);
    FillOutline(cr, Colour::Hex("e63946"), w * 0.02);
    Triangle(cr, w * 0.44, h * 0.5, w * 0.56, h * 0.5, w * 0.5, h * 0.82);
    FillOutline(cr, Colour::Hex("457b9d"), w * 0.02);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.04, h * 0.04);
    FillFlat(cr, INK);
}

void Zoom(cairo_t* cr, double w, double h) {
    // The handle is stroked twice, 0.16 and then 0.11 wide, which leaves a rim of 0.025 of the
    // width on either side. It comes before the lens because its upper end lies about 0.25 from
    // the lens centre, within the radius of 0.3, and has to be covered.
    StrokeLine(cr, w * 0.6, h * 0.6, w * 0.86, h * 0.86, Colour::Hex("6b4a2e").Shade(-0.4), w * 0.16);
    StrokeLine(cr, w * 0.6, h * 0.6, w * 0.86, h * 0.86, Colour::Hex("8a5a34"), w * 0.11);
    Ellipse(cr, w * 0.42, h * 0.42, w * 0.3, h * 0.3);
    FillOutline(cr, Colour::Hex("9aa5b1"), w * 0.05);
    Ellipse(cr, w * 0.42, h * 0.42, w * 0.23, h * 0.23);
    FillRadial(cr, Colour::Hex("bfe3f2"), w * 0.36, h * 0.36, w * 0.26);
    cairo_new_path(cr);
    Gloss(cr, w * 0.35, h * 0.33, w * 0.08, h * 0.05, 0.6);
}

void Medal(cairo_t* cr, double w, double h, const Colour& metal) {
    // The two ribbons meet at half the height, while the disc's top edge is at 0.64 - 0.3 = 0.34,
    // so the disc drawn afterwards hides their tips.
    Triangle(cr, w * 0.3, h * 0.04, w * 0.46, h * 0.04, w * 0.5, h * 0.5);
    FillOutline(cr, Colour::Hex("457b9d"), w * 0.03);
    Triangle(cr, w * 0.7, h * 0.04, w * 0.54, h * 0.04, w * 0.5, h * 0.5);
    FillOutline(cr, Colour::Hex("e63946"), w * 0.03);
    Ellipse(cr, w / 2.0, h * 0.64, w * 0.3, h * 0.3);
    FillRadial(cr, metal, w * 0.42, h * 0.56, w * 0.35);
    Outline(cr, metal, w * 0.04);
    StarPath(cr, w / 2.0, h * 0.64, w * 0.15, w * 0.07, 5);
    FillFlat(cr, metal.Shade(0.4));
}

void ClockIcon(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.42, h * 0.42);
    FillOutline(cr, Colour::Hex("2a9d8f"), w * 0.05);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.32, h * 0.32);
    FillFlat(cr, Colour::Hex("fbf3e4"));
    StrokeLine(cr, w / 2.0, h / 2.0, w / 2.0, h * 0.28, INK, w * 0.06);
    StrokeLine(cr, w / 2.0, h / 2.0, w * 0.68, h * 0.56, INK, w * 0.05);
}

void StarIcon(cairo_t* cr, double w, double h, bool filled) {
    StarPath(cr, w / 2.0, h * 0.53, w * 0.46, w * 0.2, 5);
    if (filled) {
        FillRadial(cr, GOLD, w * 0.45, h * 0.45, w * 0.5);
        Outline(cr, GOLD, w * 0.04);
    } else {
        FillOutline(cr, Colour::Hex("b8c0cc").WithAlpha(0.7), w * 0.04);
    }
}

void Check(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.44, h * 0.44);
    FillOutline(cr, Colour::Hex("52b788"), w * 0.04);
    cairo_move_to(cr, w * 0.28, h * 0.52);
    cairo_line_to(cr, w * 0.44, h * 0.68);
    cairo_line_to(cr, w * 0.74, h * 0.36);
    // The tick is an open line, so it is stroked with cairo directly. The round cap and join stay
    // set on the context, which is harmless to other sprites because Write gives each its own
    // canvas.
    SetColour(cr, Colour::Hex("ffffff"));
    cairo_set_line_width(cr, w * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Must be entered with an empty path: cairo_arc draws a line from the current point to the arc's
// start if there is one. LevelMarker reuses this painter at a smaller size inside its disc.
void Lock(cairo_t* cr, double w, double h) {
    // With y pointing down, the angles from PI to 2 PI trace the upper half of the circle. The arc
    // is built twice because the first stroke uses up the path; the narrower second stroke leaves
    // an edge of 0.02 of the width on each side.
    cairo_arc(cr, w / 2.0, h * 0.42, w * 0.2, PI, 2.0 * PI);
    Outline(cr, Colour::Hex("9aa5b1"), w * 0.12);
    cairo_arc(cr, w / 2.0, h * 0.42, w * 0.2, PI, 2.0 * PI);
    SetColour(cr, Colour::Hex("9aa5b1"));
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    // Drawn after the shackle so that the body covers its open ends, which stop at the same height
    // of 0.42.
    RoundRect(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.46, w * 0.08);
    FillOutline(cr, GOLD, w * 0.04);
    // Both radii come from the width, which keeps the keyhole round when LevelMarker asks for a
    // box that is not square.
    Ellipse(cr, w / 2.0, h * 0.6, w * 0.06, w * 0.06);
    FillFlat(cr, INK);
    cairo_rectangle(cr, w * 0.48, h * 0.6, w * 0.04, h * 0.14);
    FillFlat(cr, INK);
}

// A cog wheel: eight teeth around a ring with a hole.
void Gear(cairo_t* cr, double w, double h) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const int teeth = 8;
    // Even steps give a tooth at radius 0.46 and odd steps a gap at 0.36. Steps are 22.5 degrees
    // apart and each flat spans 9.375 degrees either way, so 3.75 degrees remain for the sloping
    // flank between neighbours. The factor 2.4 sets this: at 2.0 the flanks would be radial.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = PI * i / teeth;
        const double radius = (i % 2 == 0) ? w * 0.46 : w * 0.36;
        const double x0 = cx + radius * std::cos(angle - PI / (teeth * 2.4));
        const double y0 = cy + radius * std::sin(angle - PI / (teeth * 2.4));
        const double x1 = cx + radius * std::cos(angle + PI / (teeth * 2.4));
        const double y1 = cy + radius * std::sin(angle + PI / (teeth * 2.4));
        if (i == 0) {
            cairo_move_to(cr, x0, y0);
        } else {
            cairo_line_to(cr, x0, y0);
        }
        cairo_line_to(cr, x1, y1);
    }
    cairo_close_path(cr);
    FillOutline(cr, Colour::Hex("8d99ae"), w * 0.04);
    // The hole is a cream disc painted over the wheel, not a transparent cut-out.
    Ellipse(cr, cx, cy, w * 0.15, h * 0.15);
    FillOutline(cr, Colour::Hex("fbf3e4"), w * 0.04);
}

// A white plus on a green disc: the "add more" mark of the balance panels.
void Plus(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.44, h * 0.44);
    FillOutline(cr, Colour::Hex("52b788"), w * 0.05);
    StrokeLine(cr, w * 0.28, h / 2.0, w * 0.72, h / 2.0, Colour::Hex("ffffff"), w * 0.13);
    StrokeLine(cr, w / 2.0, h * 0.28, w / 2.0, h * 0.72, Colour::Hex("ffffff"), w * 0.13);
}

// A film screen with a play triangle: the rewarded video.
void Video(cairo_t* cr, double w, double h) {
    RoundRect(cr, w * 0.08, h * 0.2, w * 0.84, h * 0.6, w * 0.1);
    FillOutline(cr, Colour::Hex("7b2cbf"), w * 0.04);
    // The corners average to the middle of the image (x: (0.42 + 0.66 + 0.42) / 3 = 0.5), so the
    // triangle looks centred although its box is shifted right.
    cairo_move_to(cr, w * 0.42, h * 0.36);
    cairo_line_to(cr, w * 0.66, h * 0.5);
    cairo_line_to(cr, w * 0.42, h * 0.64);
    cairo_close_path(cr);
    FillFlat(cr, Colour::Hex("ffffff"));
}

void Unlimited(cairo_t* cr, double w, double h) {
    Bolt(cr, w, h);
    cairo_save(cr);
    // The sign is built in its own small coordinate system: a right loop and a left loop of two
    // curves each, both starting and ending at the origin.
    cairo_translate(cr, w * 0.7, h * 0.78);
    cairo_scale(cr, w * 0.11, h * 0.08);
    cairo_move_to(cr, 0.0, 0.0);
    cairo_curve_to(cr, 1.0, -1.2, 2.0, 0.0, 1.0, 1.0);
    cairo_curve_to(cr, 0.5, 1.3, 0.0, 0.0, 0.0, 0.0);
    cairo_curve_to(cr, -1.0, -1.2, -2.0, 0.0, -1.0, 1.0);
    cairo_curve_to(cr, -0.5, 1.3, 0.0, 0.0, 0.0, 0.0);
    // Restoring before the stroke matters: cairo has already transformed the path's points, but
    // the pen is shaped by the matrix in force when stroking. Under the scale above the line would
    // be far too thin and uneven.
    cairo_restore(cr);
    Outline(cr, Colour::Hex("9b5de5").Shade(0.5), w * 0.06);
}

// Indexed by rank from 0 to 4 without a range check in Badge and RewardBox, so the loop in Specs
// must not run past the number of colours.
const Colour RANK_COLOURS[] = {Colour::Hex("ffc53a"), Colour::Hex("c0c7d1"), Colour::Hex("cd7f32"), Colour::Hex("48cae4"),
                               Colour::Hex("90be6d")};

void Badge(cairo_t* cr, double w, double h, int rank) {
    const Colour c = RANK_COLOURS[rank];
    cairo_move_to(cr, w * 0.5, h * 0.04);
    cairo_line_to(cr, w * 0.9, h * 0.18);
    cairo_curve_to(cr, w * 0.9, h * 0.6, w * 0.7, h * 0.82, w * 0.5, h * 0.96);
    cairo_curve_to(cr, w * 0.3, h * 0.82, w * 0.1, h * 0.6, w * 0.1, h * 0.18);
    cairo_close_path(cr);
    FillRadial(cr, c, w * 0.4, h * 0.3, w * 0.7);
    Outline(cr, c, w * 0.04);
    // Rank 0 is the best and gets five stars, rank 4 gets one. The row is centred on 0.5: five
    // stars stand at 0.2, 0.35, 0.5, 0.65 and 0.8 of the width, with every second one slightly
    // lower.
    const int stars = 5 - rank;
    for (int i = 0; i < stars; ++i) {
        const double x = w * (0.5 + (i - (stars - 1) / 2.0) * 0.15);
        StarPath(cr, x, h * (0.45 + (i % 2) * 0.06), w * 0.07, w * 0.03, 5);
        FillOutline(cr, Colour::Hex("fffaf0"), w * 0.015);
    }
}

void RewardBox(cairo_t* cr, double w, double h, int rank) {
    const Colour c = RANK_COLOURS[rank];
    GroundShadow(cr, w * 0.9, h * 0.98, h * 0.08);
    cairo_rectangle(cr, w * 0.1, h * 0.42, w * 0.8, h * 0.5);
    FillOutline(cr, Colour::Hex("8a5a34"), w * 0.03);
    cairo_move_to(cr, w * 0.06, h * 0.44);
    cairo_curve_to(cr, w * 0.06, h * 0.1, w * 0.94, h * 0.1, w * 0.94, h * 0.44);
    cairo_close_path(cr);
    FillOutline(cr, Colour::Hex("9b6b43"), w * 0.03);
    // The bands are drawn after the box and the lid because they run over both, from 0.2 to 0.92
    // of the height.
    for (double x : {0.24, 0.76}) {
        cairo_rectangle(cr, w * (x - 0.05), h * 0.2, w * 0.1, h * 0.72);
        FillOutline(cr, c, w * 0.02);
    }
    Ellipse(cr, w * 0.5, h * 0.46, w * 0.1, w * 0.1);
    FillOutline(cr, c, w * 0.025);
}

void Cloud(cairo_t* cr, double w, double h) {
    // Each row holds x, y and radius. The radius scales with the width in both directions, so
    // puffs keep their shape in the 320 x 160 image: the first is centred at (80, 99.2) with radii
    // 64 and 51.2.
    const double puffs[5][3] = {{0.25, 0.62, 0.2}, {0.42, 0.45, 0.24}, {0.62, 0.4, 0.22}, {0.78, 0.6, 0.17}, {0.5, 0.66, 0.22}};
    for (const auto& p : puffs) {
        Ellipse(cr, p[0] * w, p[1] * h, p[2] * w, p[2] * w * 0.8);
    }
    // The outline goes first and the fill over it, which hides the lines where puffs overlap and
    // leaves just the outer edge. The stroke uses up the path, so a copy is kept and appended
    // again; the copy belongs to this function and has to be destroyed.
    cairo_path_t* path = cairo_copy_path(cr);
    Outline(cr, Colour::Hex("c7d7e6"), w * 0.03);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    FillShaded(cr, Colour::Hex("ffffff"), 0.08);
    cairo_new_path(cr);
}

// The locked and done marks are independent flags and both are drawn over the disc; Specs never
// sets the two together.
void LevelMarker(cairo_t* cr, double w, double h, const Colour& fill, bool locked, bool done) {
    Ellipse(cr, w / 2.0, h * 0.54, w * 0.42, h * 0.42);
    FillFlat(cr, Colour{0.0, 0.0, 0.0, 0.25});
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.42, h * 0.42);
    FillRadial(cr, fill, w * 0.4, h * 0.38, w * 0.5);
    Outline(cr, fill, w * 0.05);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.3, h * 0.3);
    Outline(cr, fill.Shade(0.5), w * 0.03);
    if (locked) {
        cairo_save(cr);
        // Moves the origin so that Lock, which draws from (0, 0), lands in the middle: from 0.3 to
        // 0.7 of the width and 0.28 to 0.72 of the height.
        cairo_translate(cr, w * 0.3, h * 0.28);
        Lock(cr, w * 0.4, h * 0.44);
        cairo_restore(cr);
    }
    if (done) {
        StarPath(cr, w / 2.0, h * 0.5, w * 0.2, w * 0.09, 5);
        FillOutline(cr, GOLD, w * 0.02);
    }
}

void Curtain(cairo_t* cr, double w, double h, bool left) {
    const Colour velvet = Colour::Hex("9d0208");
    const int folds = 6;
    for (int i = 0; i < folds; ++i) {
        const double x0 = w * i / folds;
        PatternHandle fold(cairo_pattern_create_linear(x0, 0.0, x0 + w / folds, 0.0));
        cairo_pattern_add_color_stop_rgb(fold.get(), 0.0, velvet.Shade(-0.45).r, velvet.Shade(-0.45).g, velvet.Shade(-0.45).b);
        cairo_pattern_add_color_stop_rgb(fold.get(), 0.5, velvet.Shade(0.15).r, velvet.Shade(0.15).g, velvet.Shade(0.15).b);
        cairo_pattern_add_color_stop_rgb(fold.get(), 1.0, velvet.Shade(-0.45).r, velvet.Shade(-0.45).g, velvet.Shade(-0.45).b);
        // One extra pixel of width makes a fold run under the next one so that no gap shows
        // between them. The last fold's extra pixel falls outside the canvas.
        cairo_rectangle(cr, x0, 0.0, w / folds + 1.0, h);
        cairo_set_source(cr, fold.get());
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0.0, h * 0.94, w, h * 0.06);
    FillOutline(cr, GOLD, 3.0);
    // The trim marks the edge where the two curtains meet: the right edge of the left one and the
    // left edge of the right one. Being 4 wide and 2 pixels in, it is not cut off.
    StrokeLine(cr, left ? w - 2.0 : 2.0, 0.0, left ? w - 2.0 : 2.0, h, GOLD.Shade(-0.2), 4.0);
}

void CompleteCircle(cairo_t* cr, double w, double h) {
    // The glow is a ring: transparent at 0.3 of the width, strongest at 0.3 + 0.6 * 0.2 = 0.42,
    // and transparent again at 0.5. Beyond both ends cairo repeats the nearest stop, so painting
    // the whole canvas leaves the middle and the corners clear.
    PatternHandle glow(cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.3, w / 2.0, h / 2.0, w * 0.5));
    cairo_pattern_add_color_stop_rgba(glow.get(), 0.0, 1.0, 0.9, 0.5, 0.0);
    cairo_pattern_add_color_stop_rgba(glow.get(), 0.6, 1.0, 0.85, 0.3, 0.45);
    cairo_pattern_add_color_stop_rgba(glow.get(), 1.0, 1.0, 0.85, 0.3, 0.0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.38, h * 0.38);
    Outline(cr, Colour::Hex("ffd23f").Shade(0.6), w * 0.05);
}

void Like(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.45, h * 0.45);
    FillRadial(cr, Colour::Hex("f15bb5"), w * 0.4, h * 0.38, w * 0.55);
    Outline(cr, Colour::Hex("f15bb5"), w * 0.04);
    const double cx = w / 2.0;
    const double cy = h * 0.55;
    const double s = w * 0.2;
    // The heart runs from its lower tip up the left side to the notch and back down the right,
    // with mirrored control points. At 256 pixels s is 51.2, the tip lies at y = 192 and the notch
    // at 115.2.
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - s * 1.8, cy - s * 0.2, cx - s * 0.7, cy - s * 1.5, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.5, cx + s * 1.8, cy - s * 0.2, cx, cy + s);
    FillOutline(cr, Colour::Hex("ffffff"), w * 0.02);
}

void Miss(cairo_t* cr, double w, double h) {
    // Both strokes of the cross are finished in white before any red is drawn. Drawing one whole
    // arm after the other would put the second arm's white rim across the first arm's red.
    for (int pass = 0; pass < 2; ++pass) {
        const Colour c = pass == 0 ? Colour::Hex("ffffff") : Colour::Hex("e63946");
        const double lw = w * (pass == 0 ? 0.22 : 0.14);
        StrokeLine(cr, w * 0.2, h * 0.2, w * 0.8, h * 0.8, c, lw);
        StrokeLine(cr, w * 0.8, h * 0.2, w * 0.2, h * 0.8, c, lw);
    }
}

void Sparkle(cairo_t* cr, double w, double h) {
    PatternHandle glow(cairo_pattern_create_radial(w / 2.0, h / 2.0, 0.0, w / 2.0, h / 2.0, w / 2.0));
    cairo_pattern_add_color_stop_rgba(glow.get(), 0.0, 1.0, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(glow.get(), 1.0, 1.0, 0.9, 0.5, 0.0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    StarPath(cr, w / 2.0, h / 2.0, w * 0.48, w * 0.08, 4);
    FillFlat(cr, Colour::Hex("fffdf0"));
}

void AvatarMarker(cairo_t* cr, double w, double h) {
    // The pointer comes first: its base at y = 177.6 lies above the disc's lower edge at 188.8 (in
    // the 200 x 240 image), so the disc covers the joint.
    cairo_move_to(cr, w * 0.5, h * 0.98);
    cairo_line_to(cr, w * 0.32, h * 0.74);
    cairo_line_to(cr, w * 0.68, h * 0.74);
    cairo_close_path(cr);
    FillOutline(cr, Colour::Hex("ffffff"), 3.0);
    Ellipse(cr, w / 2.0, h * 0.42, w * 0.44, w * 0.44);
    FillOutline(cr, Colour::Hex("ffffff"), 4.0);
    Ellipse(cr, w / 2.0, h * 0.42, w * 0.38, w * 0.38);
    FillFlat(cr, Colour::Hex("f1faee"));
}

void PathDot(cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.4, h * 0.3);
    FillOutline(cr, Colour::Hex("fff3d6"), 2.0);
}

// A portrait: background, shoulders, face, hair, eyes, smile and sometimes glasses or a hat.
void Avatar(cairo_t* cr, double w, double h, int index, Random& random) {
    const Colour skins[] = {Colour::Hex("f9d7bd"), Colour::Hex("eec1a0"), Colour::Hex("d6a07c"), Colour::Hex("b37b57"),
                            Colour::Hex("8d5a3b"), Colour::Hex("5e3b28")};
    const Colour hairs[] = {Colour::Hex("2b1d16"), Colour::Hex("5a3825"), Colour::Hex("a0642f"), Colour::Hex("e3b45a"),
                            Colour::Hex("c8472c"), Colour::Hex("8c8c8c"), Colour::Hex("3f2a6b")};
    const Colour skin = skins[index % 6];
    const Colour hair = hairs[(index * 3 + 1) % 7];
    const Colour background = Colour::Hsl(index * 47.0, 0.55, 0.72);
    const Colour shirt = Colour::Hsl(index * 47.0 + 150.0, 0.6, 0.5);
    const int hairStyle = index % 5;
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.49, h * 0.49);
    FillRadial(cr, background, w * 0.4, h * 0.35, w * 0.6);
    cairo_save(cr);
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.49, h * 0.49);
    // Keeps the shoulders, which reach below the image, inside the round background. The clip
    // lasts until the cairo_restore near the end.
    cairo_clip(cr);
    cairo_new_path(cr);
    Ellipse(cr, w / 2.0, h * 1.02, w * 0.4, h * 0.3);
    FillOutline(cr, shirt, 4.0);
    cairo_rectangle(cr, w * 0.44, h * 0.62, w * 0.12, h * 0.14);
    FillOutline(cr, skin, 3.0);
    // Long hair falls behind the head, so it has to be painted before the face; the switch below
    // adds the part on top.
    if (hairStyle == 1 || hairStyle == 3) {
        RoundRect(cr, w * 0.24, h * 0.3, w * 0.52, h * 0.46, w * 0.2);
        FillOutline(cr, hair, 4.0);
    }
    Ellipse(cr, w / 2.0, h * 0.46, w * 0.22, h * 0.25);
    FillRadial(cr, skin, w * 0.45, h * 0.4, w * 0.3);
    Outline(cr, skin, 3.0);
    // The cases only build a path; the single FillOutline after the switch paints it. Style 4 is a
    // hat of crown and brim, which is why it takes the shirt's colour instead of the hair's.
    switch (hairStyle) {
        case 0:
            cairo_arc(cr, w / 2.0, h * 0.42, w * 0.23, PI * 1.05, PI * 1.95);
            cairo_close_path(cr);
            break;
        case 1:
            cairo_arc(cr, w / 2.0, h * 0.4, w * 0.24, PI, 2.0 * PI);
            cairo_close_path(cr);
            break;
        case 2:
            for (int k = 0; k < 7; ++k) {
                Ellipse(cr, w * (0.3 + k * 0.067), h * (0.27 + (k % 2) * 0.03), w * 0.07, w * 0.07);
            }
            break;
        case 3:
            cairo_arc(cr, w / 2.0, h * 0.4, w * 0.24, PI, 2.0 * PI);
            Ellipse(cr, w / 2.0, h * 0.17, w * 0.1, w * 0.08);
            break;
        default:
            cairo_rectangle(cr, w * 0.27, h * 0.2, w * 0.46, h * 0.12);
            cairo_rectangle(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.04);
            break;
    }
    FillOutline(cr, hairStyle == 4 ? shirt.Shade(-0.2) : hair, 3.0);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, w * (0.5 + side * 0.085), h * 0.47, w * 0.025, h * 0.03);
        FillFlat(cr, INK);
        Ellipse(cr, w * (0.5 + side * 0.13), h * 0.54, w * 0.03, h * 0.02);
        FillFlat(cr, Colour::Hex("f28b82").WithAlpha(0.6));
    }
    // With y pointing down, angles from 27 to 153 degrees lie below the centre, which makes the
    // arc a smile.
    cairo_arc(cr, w / 2.0, h * 0.53, w * 0.07, 0.15 * PI, 0.85 * PI);
    Outline(cr, skin.Shade(-0.2), 3.5);
    // This is the function's one random draw, so the seed and index settle who wears glasses. The
    // bridge spans 0.475 to 0.525, exactly the gap between the lenses (0.5 - 0.085 + 0.06 =
    // 0.475).
    if (random.Chance(0.3)) {
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, w * (0.5 + side * 0.085), h * 0.47, w * 0.06, w * 0.05);
            Outline(cr, Colour::Hex("2b2320"), 3.0);
        }
        StrokeLine(cr, w * 0.475, h * 0.47, w * 0.525, h * 0.47, INK, 3.0);
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted, so the ring keeps its full width. The radius is 2 pixels
    // smaller to bring the outer edge of the 4-pixel line back to 0.49.
    Ellipse(cr, w / 2.0, h / 2.0, w * 0.49 - 2.0, h * 0.49 - 2.0);
    Outline(cr, Colour::Hex("ffffff"), 4.0);
}

// Builds the table afresh on each call. Its order is also the order of the manifest's entries.
std::vector<SpriteSpec> Specs() {
    std::vector<SpriteSpec> specs = {
        {"panel", 256, 256, 56, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, Colour::Hex("fbf3e4")); }},
        {"panel_blue", 256, 256, 56, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, Colour::Hex("a8d5e2")); }},
        {"button_green", 240, 112, 44, [](cairo_t* cr, double w, double h) { Button(cr, w, h, Colour::Hex("52b788")); }},
        {"button_blue", 240, 112, 44, [](cairo_t* cr, double w, double h) { Button(cr, w, h, Colour::Hex("48a9e6")); }},
        {"button_orange", 240, 112, 44, [](cairo_t* cr, double w, double h) { Button(cr, w, h, Colour::Hex("f4a261")); }},
        {"button_red", 240, 112, 44, [](cairo_t* cr, double w, double h) { Button(cr, w, h, Colour::Hex("e63946")); }},
        {"button_grey", 240, 112, 44, [](cairo_t* cr, double w, double h) { Button(cr, w, h, Colour::Hex("b8c0cc")); }},
        {"icon_coin", 128, 128, 0, Coin},
        {"icon_energy", 128, 128, 0, Bolt},
        {"icon_energy_unlimited", 128, 128, 0, Unlimited},
        {"icon_aim", 128, 128, 0, Aim},
        {"icon_compass", 128, 128, 0, Compass},
        {"icon_zoom", 128, 128, 0, Zoom},
        {"icon_rating", 128, 128, 0, [](cairo_t* cr, double w, double h) { Medal(cr, w, h, GOLD); }},
        {"icon_clock", 128, 128, 0, ClockIcon},
        {"icon_star", 128, 128, 0, [](cairo_t* cr, double w, double h) { StarIcon(cr, w, h, true); }},
        {"icon_star_empty", 128, 128, 0, [](cairo_t* cr, double w, double h) { StarIcon(cr, w, h, false); }},
        {"icon_check", 128, 128, 0, Check},
        {"icon_lock", 128, 128, 0, Lock},
        {"icon_settings", 128, 128, 0, Gear},
        {"icon_plus", 128, 128, 0, Plus},
        {"icon_video", 128, 128, 0, Video},
        {"map_cloud", 320, 160, 0, Cloud},
        {"map_path_dot", 40, 32, 0, PathDot},
        {"map_level", 160, 160, 0, [](cairo_t* cr, double w, double h) { LevelMarker(cr, w, h, Colour::Hex("48a9e6"), false, false); }},
        {"map_level_hard", 160, 160, 0, [](cairo_t* cr, double w, double h) { LevelMarker(cr, w, h, Colour::Hex("e63946"), false, false); }},
        {"map_level_completed", 160, 160, 0, [](cairo_t* cr, double w, double h) { LevelMarker(cr, w, h, Colour::Hex("52b788"), false, true); }},
        {"map_level_completed_hard", 160, 160, 0, [](cairo_t* cr, double w, double h) { LevelMarker(cr, w, h, Colour::Hex("9d0208"), false, true); }},
        {"map_level_locked", 160, 160, 0, [](cairo_t* cr, double w, double h) { LevelMarker(cr, w, h, Colour::Hex("9aa5b1"), true, false); }},
        {"map_level_locked_hard", 160, 160, 0, [](cairo_t* cr, double w, double h) { LevelMarker(cr, w, h, Colour::Hex("a26769"), true, false); }},
        {"map_avatar_marker", 200, 240, 0, AvatarMarker},
        {"curtain_left", 540, 1920, 0, [](cairo_t* cr, double w, double h) { Curtain(cr, w, h, true); }},
        {"curtain_right", 540, 1920, 0, [](cairo_t* cr, double w, double h) { Curtain(cr, w, h, false); }},
        {"complete_circle", 512, 512, 0, CompleteCircle},
        {"complete_like", 256, 256, 0, Like},
        {"miss_indicator", 128, 128, 0, Miss},
        {"trail_sparkle", 64, 64, 0, Sparkle},
    };
    // Names count from 1 while ranks count from 0. The lambdas capture rank by value because they
    // run after this loop has ended.
    for (int rank = 0; rank < 5; ++rank) {
        specs.push_back({"tournament_badge_" + std::to_string(rank + 1), 160, 180, 0,
                         [rank](cairo_t* cr, double w, double h) { Badge(cr, w, h, rank); }});
        specs.push_back({"reward_box_" + std::to_string(rank + 1), 200, 180, 0,
                         [rank](cairo_t* cr, double w, double h) { RewardBox(cr, w, h, rank); }});
    }
    return specs;
}

}  // namespace

SpriteWriter::SpriteWriter(std::filesystem::path root, std::uint64_t seed) : _root(std::move(root)), _seed(seed) {}

// A failed file is reported to err and the work goes on, so one run names all failures; the result
// is true only if every file was written.
bool SpriteWriter::Write(std::ostream& err) const {
    bool ok = true;
    nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
    std::error_code error;
    // The error code keeps this from throwing and is not examined: a folder that could not be made
    // shows up as failed writes below.
    std::filesystem::create_directories(_root / "Sprites", error);
    std::filesystem::create_directories(_root / "Avatars", error);
    for (const auto& sprite : Specs()) {
        Canvas canvas(sprite.width, sprite.height);
        sprite.draw(canvas.Context(), sprite.width, sprite.height);
        const std::string file = sprite.name + ".png";
        if (!canvas.WritePng((_root / "Sprites" / file).c_str())) {
            err << "cannot write Sprites/" << file << "\n";
            ok = false;
        }
        // The entry is added even if the PNG could not be written, so failure shows in the return
        // value, not in the manifest.
        manifest[sprite.name] = {{"file", file}, {"width", sprite.width}, {"height", sprite.height}, {"border", {sprite.border, sprite.border, sprite.border, sprite.border}}};
    }
    // Episode backgrounds of the map: the themes' backdrops drawn at the reference screen size.
    const char* episodes[] = {"garden", "beach", "winter town", "space"};
    // The position in the list gives the file number (garden is map_episode_1), and the name must
    // equal the theme's exactly, as no other match is tried.
    for (int i = 0; i < 4; ++i) {
        for (const auto& theme : AllThemes()) {
            if (theme.name != episodes[i]) {
                continue;
            }
            Canvas canvas(1080, 1920);
            // Each picture gets its own generator, numbered from 1000 here and from 2000 for the
            // avatars, so the amount of random numbers one picture uses does not alter another.
            Random random(_seed, 1000U + static_cast<std::uint64_t>(i));
            theme.backdrop(canvas.Context(), 1080, 1920, random);
            const std::string file = "map_episode_" + std::to_string(i + 1) + ".jpg";
            std::string problem;
            if (!JpegCodec::Write(_root / "Sprites" / file, canvas.ToRgb(), 88, problem)) {
                err << problem << "\n";
                ok = false;
            }
            manifest["map_episode_" + std::to_string(i + 1)] = {{"file", file}, {"width", 1080}, {"height", 1920}, {"border", {0, 0, 0, 0}}};
        }
    }
    // Written after both loops above because each adds entries. The avatars are not listed in it.
    if (!WriteTextFile(_root / "Sprites" / "sprites.json", manifest.dump(2) + "\n")) {
        err << "cannot write Sprites/sprites.json\n";
        ok = false;
    }
    for (int i = 0; i < AVATAR_COUNT; ++i) {
        Canvas canvas(256, 256);
        Random random(_seed, 2000U + static_cast<std::uint64_t>(i));
        Avatar(canvas.Context(), 256, 256, i, random);
        char name[32];
        std::snprintf(name, sizeof name, "avatar_%02d.png", i);
        if (!canvas.WritePng((_root / "Avatars" / name).c_str())) {
            err << "cannot write Avatars/" << name << "\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace twinspot::content
