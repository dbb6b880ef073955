/*
 * Draws seaside objects with cairo, one function per kind of object. The painters take the origin
 * as the centre of a w by h box, with y growing downwards, so h / 2 is the ground. Shapes are
 * painted back to front, and later ones hide the inner ends of earlier ones, so the order of calls
 * is part of the picture. Sizes are fractions of w and h, and the line width lw is taken off at
 * many outer edges to keep strokes inside the box. The object supplies the colours, and its detail
 * value switches between two variants of a drawing.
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
const Colour WHITE = Colour::Hex("fdfdfb");

}  // namespace

// Paints tail and top fin first, because the body ellipse, which spans -0.34w to 0.46w, has to
// cover the tail's tip at -0.28w and the fin's base at -0.3h. The fish faces right.
void Fish(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Triangle(cr, -w * 0.28, 0.0, -w / 2.0 + lw, -h * 0.38, -w / 2.0 + lw, h * 0.38);
    FillOutline(cr, o.secondary, lw);
    Triangle(cr, -w * 0.05, -h * 0.3, w * 0.12, -h * 0.3, -w * 0.12, -h / 2.0 + lw);
    FillOutline(cr, o.secondary, lw);
    Ellipse(cr, w * 0.06, 0.0, w * 0.4, h * 0.34);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        for (int i = 0; i < 2; ++i) {
            // The stripes are 0.3h tall against the body's 0.34h, so they stay inside its outline.
            Ellipse(cr, -w * 0.02 + i * w * 0.16, 0.0, w * 0.04, h * 0.3);
            FillFlat(cr, o.accent);
        }
    }
    // Both radii use w, so the eye stays round however the box is stretched.
    Ellipse(cr, w * 0.28, -h * 0.06, w * 0.06, w * 0.06);
    FillOutline(cr, WHITE, lw * 0.6);
    Ellipse(cr, w * 0.29, -h * 0.06, w * 0.03, w * 0.03);
    FillFlat(cr, INK);
    // Angles run clockwise on screen because y points down, so 0.3 to 1.8 radians is the lower
    // right part of a circle, which reads as a smile. cairo_arc would draw a line from a current
    // point, so the path has to be empty here.
    cairo_arc(cr, w * 0.38, h * 0.1, w * 0.05, 0.3, 1.8);
    Outline(cr, o.primary, lw * 0.8);
}

// Strokes five wavy tentacles from y = 0, then lays the bell over their upper ends. The bell is
// one closed path: a dome from left to right, then five scallops back from right to left.
void Jellyfish(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    for (int i = 0; i < 5; ++i) {
        const double x = -w * 0.3 + i * w * 0.15;
        cairo_move_to(cr, x, 0.0);
        cairo_curve_to(cr, x - w * 0.08, h * 0.15, x + w * 0.08, h * 0.3, x, h / 2.0 - lw);
        SetColour(cr, o.secondary);
        cairo_set_line_width(cr, lw * 1.2);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -w / 2.0 + lw, h * 0.02);
    // A cubic curve does not reach its control points: with these at -0.6h, the dome peaks at
    // about -0.445h, inside the box.
    cairo_curve_to(cr, -w / 2.0, -h * 0.6, w / 2.0, -h * 0.6, w / 2.0 - lw, h * 0.02);
    for (int i = 0; i < 5; ++i) {
        // Scallop i starts where the previous one ended. Five steps of (w - 2 lw) / 5 lead from
        // the right edge back to the dome's starting point, so closing the path adds no visible
        // edge.
        const double x0 = w / 2.0 - lw - i * (w - 2.0 * lw) / 5.0;
        cairo_curve_to(cr, x0 - w * 0.05, h * 0.1, x0 - w * 0.15, h * 0.1, x0 - (w - 2.0 * lw) / 5.0, h * 0.02);
    }
    cairo_close_path(cr);
    FillRadial(cr, o.primary.WithAlpha(0.9), -w * 0.1, -h * 0.2, w * 0.6);
    Outline(cr, o.primary, lw);
    if (o.detail == 1) {
        for (int i = -1; i <= 1; ++i) {
            Ellipse(cr, i * w * 0.16, -h * 0.16, w * 0.05, w * 0.05);
            FillFlat(cr, o.accent);
        }
    }
    Gloss(cr, -w * 0.18, -h * 0.22, w * 0.06, h * 0.06);
}

void Starfish(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // The smaller side sets the radius, so the star keeps its proportions in a box that is not
    // square.
    const double r = std::min(w, h) / 2.0 - lw;
    StarPath(cr, 0.0, 0.0, r, r * 0.45, 5);
    FillRadial(cr, o.primary, -r * 0.1, -r * 0.1, r);
    Outline(cr, o.primary, lw);
    // Detail 1 replaces the five arm dots with a single disc in the middle.
    const int dots = o.detail == 1 ? 0 : 5;
    for (int i = 0; i < dots; ++i) {
        // Starts at the top (-90 degrees) and advances 72 degrees per dot, at half the star's
        // radius.
        const double a = -PI / 2.0 + i * 2.0 * PI / 5.0;
        Ellipse(cr, std::cos(a) * r * 0.5, std::sin(a) * r * 0.5, r * 0.07, r * 0.07);
        FillFlat(cr, o.secondary);
    }
    if (o.detail == 1) {
        Ellipse(cr, 0.0, 0.0, r * 0.2, r * 0.2);
        FillFlat(cr, o.secondary);
    }
}

// Builds a fan from a point at the bottom centre, draws ribs from near that point towards the rim,
// and covers the place where they meet with a small triangle.
void Shell(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_move_to(cr, 0.0, h / 2.0 - lw);
    cairo_line_to(cr, -w / 2.0 + lw, -h * 0.05);
    cairo_curve_to(cr, -w * 0.4, -h * 0.5, w * 0.4, -h * 0.5, w / 2.0 - lw, -h * 0.05);
    cairo_close_path(cr);
    FillRadial(cr, o.primary, 0.0, -h * 0.2, w * 0.6);
    Outline(cr, o.primary, lw);
    const int ribs = o.detail == 1 ? 3 : 6;
    // The ribs value counts the gaps, not the lines: 6 gives five lines and 3 gives two.
    for (int i = 1; i < ribs; ++i) {
        const double t = static_cast<double>(i) / ribs;
        const double x = -w * 0.46 + t * w * 0.92;
        // The ends follow the curved rim. The middle (t = 0.5) reaches up to -0.28h, while t = 1/6
        // stops at about -0.147h.
        StrokeLine(cr, 0.0, h / 2.0 - lw * 2.0, x, -h * 0.28 + std::abs(t - 0.5) * h * 0.4, o.primary.Shade(-0.4), lw * 0.8);
    }
    Triangle(cr, -w * 0.15, h * 0.45, w * 0.15, h * 0.45, 0.0, h * 0.3);
    FillOutline(cr, o.primary.Shade(-0.1), lw * 0.8);
}

// Draws strands from left to right, each closed from an upward and a downward curve. Strand s is
// 0.1h shorter than the one before, and the second is lighter so that overlapping strands stay
// distinct.
void Seaweed(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const int strands = o.detail == 1 ? 2 : 3;
    for (int s = 0; s < strands; ++s) {
        const double x = -w * 0.25 + s * w * 0.25;
        const double top = -h / 2.0 + lw + s * h * 0.1;
        cairo_move_to(cr, x - w * 0.06, h / 2.0 - lw);
        cairo_curve_to(cr, x - w * 0.3, h * 0.1, x + w * 0.25, -h * 0.15, x, top);
        cairo_curve_to(cr, x + w * 0.35, -h * 0.15, x - w * 0.15, h * 0.1, x + w * 0.08, h / 2.0 - lw);
        cairo_close_path(cr);
        FillOutline(cr, s == 1 ? o.primary.Shade(0.15) : o.primary, lw);
    }
}

void Coral(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    Random rnd(o.seed);
    const double stem = w * 0.12;
    // Rows hold x and y of the start, then x and y of the end, as fractions of w and h. The last
    // two rows fork off rows 1 and 2, so the order matters: detail 1 draws just the first three,
    // which do not need the forks.
    const double branches[5][4] = {{0.0, 0.5, 0.0, -0.4}, {0.0, 0.15, -0.3, -0.25}, {0.0, 0.05, 0.32, -0.3}, {-0.18, -0.1, -0.38, -0.42}, {0.18, -0.12, 0.4, -0.45}};
    // The first pass draws the branches dark and 2 lw wider, the second draws them in the main
    // colour. Finishing the dark pass first leaves a rim of lw around the joined shape, with no
    // dark lines across the joints.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < (o.detail == 1 ? 3 : 5); ++i) {
            const auto& b = branches[i];
            StrokeLine(cr, b[0] * w, b[1] * h - (i == 0 ? lw : 0.0), b[2] * w, b[3] * h,
                       pass == 0 ? o.primary.Shade(-0.55) : o.primary, pass == 0 ? stem + lw * 2.0 : stem);
        }
    }
    for (int i = 0; i < 6; ++i) {
        Ellipse(cr, rnd.Uniform(-0.25, 0.25) * w, rnd.Uniform(-0.2, 0.3) * h, w * 0.02, w * 0.02);
        FillFlat(cr, o.primary.Shade(0.5));
    }
}

// Mirrors legs, arm, claw and eye through side = -1 and 1. The body comes last, so that it hides
// the inner ends of the legs and arms.
void Crab(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            StrokeLine(cr, side * w * 0.2, h * 0.1 + i * h * 0.07, side * (w / 2.0 - lw * 2.0), h * 0.25 + i * h * 0.08,
                       o.primary.Shade(-0.3), lw * 1.5);
        }
        StrokeLine(cr, side * w * 0.2, -h * 0.02, side * w * 0.34, -h * 0.25, o.primary.Shade(-0.3), lw * 1.8);
        Ellipse(cr, side * w * 0.36, -h * 0.32, w * 0.1, h * 0.12);
        FillOutline(cr, o.primary, lw);
        // The claw's opening is a wedge painted over it in a fixed blue, with its tip at the
        // claw's centre.
        Triangle(cr, side * w * 0.36, -h * 0.32, side * w * 0.3, -h * 0.46, side * w * 0.42, -h * 0.44);
        FillFlat(cr, Colour::Hex("5a9bd4"));
        StrokeLine(cr, side * w * 0.08, -h * 0.1, side * w * 0.1, -h * 0.26, INK, lw);
        Ellipse(cr, side * w * 0.1, -h * 0.28, w * 0.035, w * 0.035);
        FillOutline(cr, WHITE, lw * 0.6);
    }
    Ellipse(cr, 0.0, h * 0.1, w * 0.28, h * 0.2);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        for (int i = -1; i <= 1; ++i) {
            Ellipse(cr, i * w * 0.1, h * 0.08, w * 0.03, w * 0.03);
            FillFlat(cr, o.primary.Shade(0.45));
        }
    }
}

// Paints coins before the box and lid, so with detail 1 they show in the gap between the lid's
// lower edge at -0.12h and the box top at -0.05h. Bands and lock go on last.
void Chest(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w, h / 2.0, h * 0.08);
    if (o.detail == 1) {
        for (int i = 0; i < 5; ++i) {
            Ellipse(cr, -w * 0.28 + i * w * 0.14, -h * 0.1 - (i % 2) * h * 0.06, w * 0.07, h * 0.05);
            FillOutline(cr, Colour::Hex("ffcf3a"), lw * 0.7);
        }
    }
    cairo_rectangle(cr, -w * 0.45, -h * 0.05, w * 0.9, h * 0.52);
    FillOutline(cr, o.primary, lw);
    cairo_move_to(cr, -w * 0.45, -h * 0.05);
    cairo_curve_to(cr, -w * 0.45, -h * 0.45, w * 0.45, -h * 0.45, w * 0.45, -h * 0.05);
    if (o.detail == 1) {
        // Discards the closed dome begun above and starts the raised lid instead. The close and
        // fill below then serve both variants.
        cairo_new_path(cr);
        cairo_move_to(cr, -w * 0.45, -h * 0.12);
        cairo_line_to(cr, -w * 0.38, -h / 2.0 + lw);
        cairo_line_to(cr, w * 0.38, -h / 2.0 + lw);
        cairo_line_to(cr, w * 0.45, -h * 0.12);
    }
    cairo_close_path(cr);
    FillOutline(cr, o.primary.Shade(0.1), lw);
    for (int i = -1; i <= 1; i += 2) {
        cairo_rectangle(cr, i * w * 0.3 - w * 0.04, -h * 0.05, w * 0.08, h * 0.52);
        FillOutline(cr, o.secondary, lw * 0.7);
    }
    cairo_rectangle(cr, -w * 0.07, -h * 0.08, w * 0.14, h * 0.16);
    FillOutline(cr, o.secondary, lw * 0.8);
}

// The mast goes first and the hull after the sails, so the hull covers the mast's foot, which
// reaches 0.2h while the deck is at 0.18h.
void Boat(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    StrokeLine(cr, 0.0, -h / 2.0 + lw, 0.0, h * 0.2, Colour::Hex("6b4a2e"), lw * 1.5);
    Triangle(cr, w * 0.04, -h * 0.44, w * 0.04, h * 0.12, w * 0.4, h * 0.12);
    FillOutline(cr, o.secondary, lw);
    Triangle(cr, -w * 0.04, -h * 0.32, -w * 0.04, h * 0.12, -w * 0.3, h * 0.12);
    FillOutline(cr, o.secondary.Shade(-0.08), lw);
    if (o.detail == 1) {
        Triangle(cr, 0.0, -h / 2.0 + lw, w * 0.16, -h * 0.45, 0.0, -h * 0.4);
        FillOutline(cr, o.accent, lw * 0.7);
    }
    cairo_move_to(cr, -w / 2.0 + lw, h * 0.18);
    cairo_line_to(cr, w / 2.0 - lw, h * 0.18);
    cairo_line_to(cr, w * 0.32, h / 2.0 - lw);
    cairo_line_to(cr, -w * 0.36, h / 2.0 - lw);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    // The sloping sides are still about 0.44w from the centre at this height, so a stripe ending
    // at 0.42w stays on the hull.
    StrokeLine(cr, -w * 0.42, h * 0.28, w * 0.42, h * 0.28, WHITE, lw);
}

void BeachBall(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double r = std::min(w, h) / 2.0 - lw;
    const Colour colours[3] = {o.primary, WHITE, o.secondary};
    const int segments = o.detail == 1 ? 4 : 6;
    for (int i = 0; i < segments; ++i) {
        cairo_move_to(cr, 0.0, 0.0);
        // The current point is the centre, so cairo adds the straight edge to the arc's start, and
        // closing the path adds the other. With six segments, wedge 1 spans 60 to 120 degrees.
        cairo_arc(cr, 0.0, 0.0, r, i * 2.0 * PI / segments, (i + 1) * 2.0 * PI / segments);
        cairo_close_path(cr);
        FillShaded(cr, colours[i % 3]);
        // Empties the path so that the next wedge is not added to this one.
        cairo_new_path(cr);
    }
    Ellipse(cr, 0.0, 0.0, r, r);
    Outline(cr, Colour::Hex("8a8f96"), lw);
    Ellipse(cr, 0.0, 0.0, r * 0.14, r * 0.14);
    FillOutline(cr, o.accent, lw * 0.6);
    Gloss(cr, -r * 0.4, -r * 0.4, r * 0.18, r * 0.12, 0.5);
}

void Umbrella(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.8, h / 2.0, h * 0.05);
    // The same line is drawn twice, dark and then light. The widths 2.2 lw and 1.2 lw leave a rim
    // of 0.5 lw on both sides. The canopy later covers the top end.
    StrokeLine(cr, 0.0, -h * 0.3, w * 0.04, h / 2.0 - lw * 2.0, Colour::Hex("d9d2c3").Shade(-0.4), lw * 2.2);
    StrokeLine(cr, 0.0, -h * 0.3, w * 0.04, h / 2.0 - lw * 2.0, Colour::Hex("d9d2c3"), lw * 1.2);
    const int panels = 6;
    const double top = -h / 2.0 + lw;
    const double edge = -h * 0.1;
    for (int i = 0; i < panels; ++i) {
        // The panels share the apex and split the lower edge into equal parts, so x1 of one is x0
        // of the next.
        const double x0 = -w / 2.0 + lw + i * (w - 2.0 * lw) / panels;
        const double x1 = x0 + (w - 2.0 * lw) / panels;
        cairo_move_to(cr, 0.0, top);
        cairo_line_to(cr, x0, edge);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, edge - h * 0.05, x0 + (x1 - x0) * 0.7, edge - h * 0.05, x1, edge);
        cairo_close_path(cr);
        // Normally the colours alternate. With detail 1 just panels 0 and 3 take the main colour,
        // which gives wider bands of the second one.
        const bool striped = o.detail == 1 ? i % 3 == 0 : i % 2 == 0;
        FillOutline(cr, striped ? o.primary : o.secondary, lw);
    }
}

// Stacks the castle from the wall up. Towers and keep reach down past the wall's top edge at
// -0.05h, so no gap opens between the parts.
void Sandcastle(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double bottom = h / 2.0 - lw;
    cairo_rectangle(cr, -w * 0.44, -h * 0.05, w * 0.88, bottom + h * 0.05);
    FillOutline(cr, o.primary, lw);
    for (int i = -1; i <= 1; i += 2) {
        cairo_rectangle(cr, i * w * 0.3 - w * 0.12, -h * 0.25, w * 0.24, h * 0.22);
        FillOutline(cr, o.primary.Shade(0.05), lw);
        for (int k = 0; k < 3; ++k) {
            // Three blocks of 0.06w at steps of 0.09w leave gaps of 0.03w and end exactly at the
            // tower's width: 0.18 + 0.06 = 0.24.
            cairo_rectangle(cr, i * w * 0.3 - w * 0.12 + k * w * 0.09, -h * 0.3, w * 0.06, h * 0.06);
            FillOutline(cr, o.primary.Shade(0.05), lw * 0.7);
        }
    }
    cairo_rectangle(cr, -w * 0.12, -h * 0.3, w * 0.24, h * 0.3);
    FillOutline(cr, o.primary.Shade(0.1), lw);
    Triangle(cr, -w * 0.15, -h * 0.3, w * 0.15, -h * 0.3, 0.0, -h * 0.38);
    FillOutline(cr, o.primary.Shade(0.1), lw);
    // cairo_arc raises the end angle until it exceeds the start, so PI to 0 runs over the top to 2
    // PI and forms the door's arch.
    cairo_arc(cr, 0.0, bottom - h * 0.1, w * 0.09, PI, 0.0);
    cairo_line_to(cr, w * 0.09, bottom);
    cairo_line_to(cr, -w * 0.09, bottom);
    cairo_close_path(cr);
    FillFlat(cr, o.primary.Shade(-0.45));
    if (o.detail == 0) {
        StrokeLine(cr, 0.0, -h * 0.38, 0.0, -h / 2.0 + lw, INK, lw);
        Triangle(cr, 0.0, -h / 2.0 + lw, w * 0.16, -h * 0.46, 0.0, -h * 0.42);
        FillOutline(cr, o.accent, lw * 0.6);
    }
}

// Draws the handle first, so that the rim covers its ends. The rim ellipse has the same half
// width, 0.42w, as the top of the body.
void Bucket(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_arc(cr, 0.0, -h * 0.12, w * 0.36, PI, 2.0 * PI);
    Outline(cr, Colour::Hex("8f949a"), lw * 1.5);
    cairo_move_to(cr, -w * 0.42, -h * 0.12);
    cairo_line_to(cr, w * 0.42, -h * 0.12);
    cairo_line_to(cr, w * 0.32, h / 2.0 - lw);
    cairo_line_to(cr, -w * 0.32, h / 2.0 - lw);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    Ellipse(cr, 0.0, -h * 0.12, w * 0.42, h * 0.05);
    FillOutline(cr, o.primary.Shade(-0.3), lw);
    if (o.detail == 1) {
        // Moves the origin to the star's centre. The restore must follow, or whatever is drawn
        // next on this context would be shifted too.
        cairo_save(cr);
        cairo_translate(cr, 0.0, h * 0.2);
        StarPath(cr, 0.0, 0.0, w * 0.13, w * 0.06, 5);
        FillOutline(cr, o.accent, lw * 0.6);
        cairo_restore(cr);
    }
}

}  // namespace twinspot::content::painters
