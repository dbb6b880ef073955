/*
 * Paints eight scene backgrounds with cairo, working from back to front so that later layers hide
 * the lower edges of earlier ones. Positions are mostly fractions of the canvas height, while many
 * small details have fixed sizes. The scenes share helpers for gradients, hills, fences and grass,
 * and choose colours and scatter details with the caller's Random. That generator is passed by
 * reference, so an added or removed draw also changes the shapes that come after it.
 */
#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "PaintKit.h"
#include "Theme.h"

namespace twinspot::content::backdrops {

using namespace paint;

namespace {

constexpr double PI = std::numbers::pi;

// Fills from x = 0 to x1 between y0 and y1, with the colour stops exactly on the two edges. The
// rectangle joins whatever path is current, so callers must arrive with an empty one; cairo_fill
// leaves it empty again.
void VerticalGradient(cairo_t* cr, double y0, double y1, double x1, const Colour& top, const Colour& bottom) {
    PatternHandle pattern(cairo_pattern_create_linear(0.0, y0, 0.0, y1));
    cairo_pattern_add_color_stop_rgb(pattern.get(), 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern.get(), 1.0, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0.0, y0, x1, y1 - y0);
    cairo_set_source(cr, pattern.get());
    cairo_fill(cr);
}

// A band of rolling hills whose top wanders around baseY.
void Hills(cairo_t* cr, double width, double height, double baseY, double amplitude, const Colour& colour, Random& random) {
    // The main wave makes 1.5 to 3 full swings across the width. The second runs 2.5 times as fast
    // at 0.3 of the height, so the crest stays within 1.3 * amplitude of baseY. Callers rely on
    // that bound when they place the next layer.
    const double phase = random.Uniform(0.0, 2.0 * PI);
    const double waves = random.Uniform(1.5, 3.0);
    // The outline starts and ends at the bottom corners, so the band fills everything below its
    // crest down to height, and what lies lower has to be painted later.
    cairo_move_to(cr, 0.0, height);
    for (int i = 0; i <= 64; ++i) {
        const double x = width * i / 64.0;
        const double y = baseY + std::sin(phase + x / width * waves * 2.0 * PI) * amplitude +
                         std::sin(phase * 2.0 + x / width * waves * 5.0 * PI) * amplitude * 0.3;
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    FillShaded(cr, colour, 0.12);
    cairo_new_path(cr);
}

void Sky(cairo_t* cr, double width, double horizon, const Colour& top, const Colour& bottom) {
    // Two extra units reach below the horizon, under the layers painted next, so that no seam
    // shows there.
    VerticalGradient(cr, 0.0, horizon + 2.0, width, top, bottom);
}

// One of a few skies (day, morning, late afternoon), so that pictures of a theme do not all look alike.
struct SkyColours {
    Colour top;
    Colour bottom;
};

SkyColours PickSky(Random& random, const Colour& top, const Colour& bottom) {
    const SkyColours skies[] = {{top, bottom},
                                {Colour::Hex("9fd3f2"), Colour::Hex("fdf2dc")},
                                {Colour::Hex("6fa8dc"), Colour::Hex("fcd9b6")}};
    // Index 0 is the scene's own pair, the others are fixed. The upper bound must stay the last
    // index of the array.
    return skies[random.Int(0, 2)];
}

void GrassTufts(cairo_t* cr, double width, double height, double top, const Colour& colour, Random& random, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = random.Uniform(0.0, width);
        const double y = random.Uniform(top, height);
        // Tufts grow towards the viewer, from 4 at top to 14 at height. Halfway down s is 9, so
        // the three blades rise 9 and their tips lean 4.5 left, 0 and 4.5 right. height must
        // differ from top, or this divides by zero.
        const double s = (y - top) / (height - top) * 10.0 + 4.0;
        for (int k = -1; k <= 1; ++k) {
            StrokeLine(cr, x, y, x + k * s * 0.5, y - s, colour, 1.5);
        }
    }
}

void Fence(cairo_t* cr, double width, double y, double postHeight, const Colour& colour) {
    // Spacing and post width follow postHeight, which must be positive for the loop to advance.
    // For 100 the step is 70: posts stand at x = 21, 91, 161 and so on, about 25 wide, with
    // shoulders at 85 and the point at 100 above y.
    const double step = postHeight * 0.7;
    for (double x = step * 0.3; x < width; x += step) {
        cairo_move_to(cr, x - step * 0.18, y);
        cairo_line_to(cr, x - step * 0.18, y - postHeight * 0.85);
        cairo_line_to(cr, x, y - postHeight);
        cairo_line_to(cr, x + step * 0.18, y - postHeight * 0.85);
        cairo_line_to(cr, x + step * 0.18, y);
        cairo_close_path(cr);
        FillOutline(cr, colour, 1.5);
    }
    // The rails come after the posts and so cross in front of them. For a post height of 100 their
    // top edges lie 30 and 65 above the foot, and they are 10 thick.
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, 0.0, y - postHeight * (0.3 + 0.35 * i), width, postHeight * 0.1);
        FillOutline(cr, colour.Shade(-0.05), 1.5);
    }
}

}  // namespace

void Garden(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const double horizon = h * 0.45;
    const SkyColours sky = PickSky(random, Colour::Hex("7ec8f0"), Colour::Hex("dff3fb"));
    Sky(cr, w, horizon, sky.top, sky.bottom);
    // The far crest dips at most to 0.021 * h above the horizon, so it hides the lower edge of the
    // sky. The near crest dips to 0.016 * h below it, still above the lawn, which starts at 0.03 *
    // h below.
    Hills(cr, w, h, horizon - h * 0.06, h * 0.03, Colour::Hex("8cc47a"), random);
    Hills(cr, w, h, horizon - h * 0.01, h * 0.02, Colour::Hex("6fb35a"), random);
    VerticalGradient(cr, horizon + h * 0.03, h, w, Colour::Hex("7cc45e"), Colour::Hex("4f9a3a"));
    Fence(cr, w, horizon + h * 0.06, h * 0.09, Colour::Hex("f1e3c8"));
    // The path starts at the foot of the fence, 0.08 * w wide, and opens to 0.25 * w at the bottom
    // edge. The second curve runs back upwards, so its control points go from low to high.
    cairo_move_to(cr, w * 0.42, horizon + h * 0.06);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.65, h * 0.8, w * 0.5, h);
    cairo_line_to(cr, w * 0.75, h);
    cairo_curve_to(cr, w * 0.85, h * 0.8, w * 0.5, h * 0.7, w * 0.5, horizon + h * 0.06);
    cairo_close_path(cr);
    FillOutline(cr, Colour::Hex("d9c29a"), 2.0);
    GrassTufts(cr, w, h, horizon + h * 0.08, Colour::Hex("3f7f2e"), random, 70);
}

void Street(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const double horizon = h * 0.58;
    const SkyColours sky = PickSky(random, Colour::Hex("8fc9ea"), Colour::Hex("f2e8d8"));
    Sky(cr, w, horizon, sky.top, sky.bottom);
    // Starting at -20 keeps the left edge built up. The step is drawn apart from the building's
    // width, so neighbours may overlap or leave sky between them.
    for (double x = -20.0; x < w; x += random.Uniform(60.0, 120.0)) {
        const double bw = random.Uniform(60.0, 130.0);
        const double bh = random.Uniform(h * 0.12, h * 0.3);
        // The extra 4 units go below the horizon, where the pavement covers them.
        cairo_rectangle(cr, x, horizon - bh, bw, bh + 4.0);
        FillShaded(cr, Colour::Hex("a7b4c6").Shade(random.Uniform(-0.15, 0.1)), 0.05);
        // Drops the wall's outline, so that the windows collected next are filled alone.
        cairo_new_path(cr);
        // The limits keep windows off the edges. A building 100 by 100 gets rows 88, 64 and 40
        // above the horizon and columns at 10, 32, 54 and 76, the last one ending 14 short of the
        // right wall.
        for (double wy = horizon - bh + 12.0; wy < horizon - 16.0; wy += 24.0) {
            for (double wx = x + 10.0; wx < x + bw - 14.0; wx += 22.0) {
                cairo_rectangle(cr, wx, wy, 10.0, 12.0);
            }
        }
        FillFlat(cr, Colour::Hex("d8e2ee"));
    }
    VerticalGradient(cr, horizon, h * 0.72, w, Colour::Hex("cfc7bb"), Colour::Hex("b9b0a3"));
    for (double x = 0.0; x < w; x += 64.0) {
        StrokeLine(cr, x, horizon, x - 20.0, h * 0.72, Colour::Hex("a39a8d"), 1.5);
    }
    cairo_rectangle(cr, 0.0, h * 0.72, w, h * 0.02);
    FillFlat(cr, Colour::Hex("8e877d"));
    VerticalGradient(cr, h * 0.74, h, w, Colour::Hex("5d5f66"), Colour::Hex("44464c"));
    // Dashes of 70 every 140 leave gaps as long as the dashes. They gather in one path and are
    // filled together after the loop.
    for (double x = 20.0; x < w; x += 140.0) {
        cairo_rectangle(cr, x, h * 0.86, 70.0, h * 0.015);
    }
    FillFlat(cr, Colour::Hex("f2f0e6"));
}

void Kitchen(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const double counter = h * KITCHEN_COUNTER;
    const Colour walls[] = {Colour::Hex("f6e7c8"), Colour::Hex("d9efe3"), Colour::Hex("dbe9f6"), Colour::Hex("f7dede")};
    const Colour wall = walls[random.Int(0, 3)];
    VerticalGradient(cr, 0.0, counter, w, wall, wall.Shade(-0.06));
    // A whole number of units keeps the joints even. At w = 1024 a tile is 64, with a face of 61
    // and joints of 3 that show the wall. The width must be at least 8, since a smaller one rounds
    // to 0 and the loops below would not advance.
    const double tile = std::round(w / 16.0);
    // The last row may run past the counter line; the worktop and cupboards painted later cover
    // it.
    for (double y = h * 0.52; y < counter; y += tile) {
        for (double x = 0.0; x < w; x += tile) {
            cairo_rectangle(cr, x + 1.5, y + 1.5, tile - 3.0, tile - 3.0);
        }
    }
    FillFlat(cr, Colour::Hex("fdf7ea"));
    for (double x = tile * 0.5; x < w; x += tile * 2.0) {
        StrokeLine(cr, x, 0.0, x, h * 0.5, wall.Shade(-0.08), tile * 0.3);
    }
    // Between 0.21 and 0.27 of the width, centred on the middle so that the bar drawn next divides
    // it evenly.
    const double window = w * (0.24 + random.Uniform(-0.03, 0.03));
    cairo_rectangle(cr, w * 0.5 - window / 2.0, h * 0.04, window, h * 0.16);
    FillOutline(cr, Colour::Hex("bfe3f2"), 3.0);
    StrokeLine(cr, w * 0.5, h * 0.04, w * 0.5, h * 0.2, Colour::Hex("fbf3e4"), 4.0);
    for (double shelf : {KITCHEN_SHELF_1, KITCHEN_SHELF_2}) {
        cairo_rectangle(cr, w * 0.02, h * shelf, w * 0.96, h * 0.018);
        FillOutline(cr, Colour::Hex("b07a48"), 2.0);
        // Brackets hang from the underside of the shelf, which is 0.018 * h thick, and end 0.06 *
        // h below its top.
        for (double x : {w * 0.08, w * 0.92}) {
            Triangle(cr, x - 8.0, h * shelf + h * 0.018, x + 8.0, h * shelf + h * 0.018, x, h * shelf + h * 0.06);
            FillOutline(cr, Colour::Hex("9a6a3e"), 1.5);
        }
    }
    cairo_rectangle(cr, 0.0, counter, w, h * 0.035);
    FillOutline(cr, Colour::Hex("8d9aa5"), 2.0);
    VerticalGradient(cr, counter + h * 0.035, h, w, Colour::Hex("b8865a"), Colour::Hex("8a5e3a"));
    // Four equal doors, inset by 8 on both sides, so neighbours stand 16 apart. At w = 1024 the
    // first panel runs from 8 to 248 and its handle from 110 to 146, centred on 128.
    const double door = w / 4.0;
    for (int i = 0; i < 4; ++i) {
        RoundRect(cr, i * door + 8.0, counter + h * 0.055, door - 16.0, h - counter - h * 0.07, 8.0);
        Outline(cr, Colour::Hex("a4764c"), 3.0);
        RoundRect(cr, i * door + door / 2.0 - 18.0, counter + h * 0.08, 36.0, 8.0, 4.0);
        FillFlat(cr, Colour::Hex("d9d4cc"));
    }
}

void Underwater(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const Colour shallows[] = {Colour::Hex("3fb4d8"), Colour::Hex("4cc9c0"), Colour::Hex("5aa9e6")};
    VerticalGradient(cr, 0.0, h, w, shallows[random.Int(0, 2)], Colour::Hex("0d4f7c"));
    // Slanted light shafts, 0.08 * w wide at the surface and 0.1 * w at the lower end. They are
    // nearly transparent, so crossing shafts add up to a brighter patch.
    for (int i = 0; i < 6; ++i) {
        const double x = random.Uniform(0.0, w);
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x + w * 0.08, 0.0);
        cairo_line_to(cr, x + w * 0.2, h * 0.8);
        cairo_line_to(cr, x + w * 0.1, h * 0.8);
        cairo_close_path(cr);
        FillFlat(cr, Colour{1.0, 1.0, 1.0, 0.06});
    }
    Hills(cr, w, h, h * 0.78, h * 0.025, Colour::Hex("e3cf97"), random);
    // The sand's crest can sink to about 0.8125 * h, so specks that start at 0.82 * h stay centred
    // on the sand.
    for (int i = 0; i < 60; ++i) {
        Ellipse(cr, random.Uniform(0.0, w), random.Uniform(h * 0.82, h), 6.0, 2.5);
        FillFlat(cr, Colour::Hex("c9b27a"));
    }
    for (int i = 0; i < 25; ++i) {
        const double r = random.Uniform(3.0, 8.0);
        Ellipse(cr, random.Uniform(0.0, w), random.Uniform(0.0, h * 0.75), r, r);
        // Stroked instead of filled, so the water shows through the bubbles. cairo_stroke also
        // clears the path, which keeps one ring from joining the next.
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void Space(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    VerticalGradient(cr, 0.0, h, w, Colour::Hex("0b0b2a"), Colour::Hex("2a1748"));
    for (int i = 0; i < 3; ++i) {
        const double x = random.Uniform(0.0, w);
        const double y = random.Uniform(0.0, h);
        const double r = random.Uniform(0.2, 0.4) * std::min(w, h);
        // The paint call covers the whole canvas, but a cairo gradient carries its last stop
        // outwards. That stop has alpha 0, so nothing changes beyond r.
        PatternHandle glow(cairo_pattern_create_radial(x, y, 0.0, x, y, r));
        const Colour c = Colour::Hsl(random.Uniform(180.0, 320.0), 0.7, 0.5);
        cairo_pattern_add_color_stop_rgba(glow.get(), 0.0, c.r, c.g, c.b, 0.35);
        cairo_pattern_add_color_stop_rgba(glow.get(), 1.0, c.r, c.g, c.b, 0.0);
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
    }
    for (int i = 0; i < 260; ++i) {
        const double r = random.Uniform(0.6, 1.8);
        Ellipse(cr, random.Uniform(0.0, w), random.Uniform(0.0, h), r, r);
        FillFlat(cr, Colour{1.0, 1.0, 0.95, random.Uniform(0.4, 0.9)});
    }
}

void Farm(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const double horizon = h * 0.42;
    const SkyColours sky = PickSky(random, Colour::Hex("86c5ea"), Colour::Hex("fbeed0"));
    Sky(cr, w, horizon, sky.top, sky.bottom);
    Hills(cr, w, h, horizon - h * 0.04, h * 0.04, Colour::Hex("a9cf6f"), random);
    Hills(cr, w, h, horizon + h * 0.02, h * 0.02, Colour::Hex("d6c061"), random);
    VerticalGradient(cr, horizon + h * 0.05, h, w, Colour::Hex("92c35b"), Colour::Hex("5f9a3a"));
    for (int i = 0; i < 9; ++i) {
        // The squared index spreads the furrows towards the viewer: the offsets are 0, 0.008,
        // 0.032 and up to 0.512 of the height, while the line width grows from 2 to 10.
        const double y = horizon + h * 0.05 + i * i * h * 0.008;
        StrokeLine(cr, 0.0, y, w, y + h * 0.02, Colour::Hex("7fb04c"), 2.0 + i);
    }
    Fence(cr, w, h * 0.6, h * 0.07, Colour::Hex("c89c6a"));
    GrassTufts(cr, w, h, h * 0.62, Colour::Hex("4a8530"), random, 50);
}

void Beach(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const double horizon = h * 0.38;
    const SkyColours sky = PickSky(random, Colour::Hex("5fb7ec"), Colour::Hex("e8f6fb"));
    Sky(cr, w, horizon, sky.top, sky.bottom);
    VerticalGradient(cr, horizon, h * 0.6, w, Colour::Hex("2c9ac9"), Colour::Hex("5fd0e0"));
    for (int row = 0; row < 6; ++row) {
        const double y = horizon + h * 0.03 + row * h * 0.03;
        const double phase = random.Uniform(0.0, 40.0);
        // Starting left of the edge by a random phase keeps the rows from lining up. Nearer rows
        // have larger arcs, radius 10 to 20, set further apart, 40 to 70.
        for (double x = -phase; x < w; x += 40.0 + row * 6.0) {
            // With y pointing down, 1.1 to 1.9 PI is the upper part of the circle, which gives a
            // crest. The stroke below empties the path; otherwise cairo_arc would draw a line from
            // the previous crest.
            cairo_arc(cr, x, y, 10.0 + row * 2.0, PI * 1.1, PI * 1.9);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.45);
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
        }
    }
    // The pale band goes first and the sand follows 0.02 * h lower with its own random wave,
    // leaving an uneven strip of foam along the shore.
    Hills(cr, w, h, h * 0.6, h * 0.015, Colour::Hex("f6f1e0"), random);
    Hills(cr, w, h, h * 0.62, h * 0.015, Colour::Hex("f1d9a2"), random);
    for (int i = 0; i < 80; ++i) {
        Ellipse(cr, random.Uniform(0.0, w), random.Uniform(h * 0.65, h), 2.0, 1.2);
        FillFlat(cr, Colour::Hex("d8bc80"));
    }
}

void WinterTown(cairo_t* cr, int width, int height, Random& random) {
    const double w = width;
    const double h = height;
    const double horizon = h * 0.55;
    // Has its own set, because PickSky could swap in one of its light daytime skies.
    const SkyColours skies[] = {{Colour::Hex("27336b"), Colour::Hex("9b8fc4")},
                                {Colour::Hex("1b2452"), Colour::Hex("5c6fa8")},
                                {Colour::Hex("3a4f8f"), Colour::Hex("e5b8c8")}};
    const SkyColours sky = skies[random.Int(0, 2)];
    Sky(cr, w, horizon, sky.top, sky.bottom);
    for (int i = 0; i < 80; ++i) {
        // Stars stop at 0.44 * h, just above the highest point the hill crest can reach, 0.448 *
        // h.
        Ellipse(cr, random.Uniform(0.0, w), random.Uniform(0.0, horizon * 0.8), 1.2, 1.2);
        FillFlat(cr, Colour{1.0, 1.0, 1.0, 0.7});
    }
    Hills(cr, w, h, horizon - h * 0.05, h * 0.04, Colour::Hex("c6d3ea"), random);
    for (double x = 0.0; x < w; x += random.Uniform(40.0, 70.0)) {
        const double th = random.Uniform(h * 0.05, h * 0.1);
        // The trees stand on the horizon, 0.6 as wide as they are tall, and the snow painted next
        // begins exactly at their feet.
        Triangle(cr, x - th * 0.3, horizon, x + th * 0.3, horizon, x, horizon - th);
        FillFlat(cr, Colour::Hex("41607a"));
    }
    VerticalGradient(cr, horizon, h, w, Colour::Hex("eef3fb"), Colour::Hex("cad8ec"));
    for (int i = 0; i < 12; ++i) {
        const double y = random.Uniform(horizon + h * 0.05, h);
        Ellipse(cr, random.Uniform(0.0, w), y, random.Uniform(40.0, 120.0), 6.0);
        FillFlat(cr, Colour::Hex("b7c7e0").WithAlpha(0.6));
    }
}

}  // namespace twinspot::content::backdrops
