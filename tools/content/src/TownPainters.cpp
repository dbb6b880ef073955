/*
 * Draws the town, farm and winter objects of a scene with cairo, one painter per kind. Each
 * painter works in a box of w by h centred on the origin with y pointing down, so the top is -h/2
 * and the bottom h/2, and the caller has to set up position, scale and tilt beforehand. Parts are
 * painted back to front, so the order of the calls decides what hides what. Colours come from the
 * scene object together with a few fixed ones, and a detail value of 1 selects a variant that
 * adds, removes or recolours one feature.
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
// These four colours stay the same whatever palette an object was given. A change to one shows up
// in several painters at once.
const Colour INK = Colour::Hex("2b2320");
const Colour GLASS = Colour::Hex("bfe3f2");
const Colour WARM_LIGHT = Colour::Hex("ffe28a");
const Colour SNOW = Colour::Hex("f6f9ff");

// Here x and y are the top left corner, whereas Wheel takes a centre. The glass is filled first
// because the two crossing bars would otherwise disappear under it.
void Window(cairo_t* cr, double x, double y, double w, double h, const Colour& glass, double lw) {
    cairo_rectangle(cr, x, y, w, h);
    FillOutline(cr, glass, lw);
    StrokeLine(cr, x + w / 2.0, y, x + w / 2.0, y + h, Colour::Hex("f4efe6"), lw);
    StrokeLine(cr, x, y + h / 2.0, x + w, y + h / 2.0, Colour::Hex("f4efe6"), lw);
}

// The hub is painted over the tyre at 0.45 of its radius. The car passes a radius of 0.16h, which
// gives a hub of 0.072h.
void Wheel(cairo_t* cr, double x, double y, double r, double lw) {
    Ellipse(cr, x, y, r, r);
    FillOutline(cr, Colour::Hex("33302e"), lw);
    Ellipse(cr, x, y, r * 0.45, r * 0.45);
    FillOutline(cr, Colour::Hex("c9cdd2"), lw * 0.7);
}

}  // namespace

void House(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double roofBase = -h * 0.1;
    // Edges that touch the box are pulled in by one line width, leaving room for the outline,
    // which straddles its path.
    const double bottom = h / 2.0 - lw;
    // The chimney comes before the roof, which must cover its foot. Leaving line widths aside, the
    // right slope passes -0.36h at x = 0.18w and -0.26h at x = 0.3w, while the chimney reaches
    // down to -0.17h, so its lower end is hidden.
    if (o.detail == 1) {
        cairo_rectangle(cr, w * 0.18, -h * 0.42, w * 0.12, h * 0.25);
        FillOutline(cr, Colour::Hex("a4553f"), lw);
    }
    cairo_rectangle(cr, -w * 0.42, roofBase, w * 0.84, bottom - roofBase);
    FillOutline(cr, o.primary, lw);
    // The eaves reach almost the full half width, beyond the walls at 0.42w, and lie one line
    // width below the wall top so that no gap opens between them.
    Triangle(cr, -w / 2.0 + lw, roofBase + lw, w / 2.0 - lw, roofBase + lw, 0.0, -h / 2.0 + lw);
    FillOutline(cr, o.secondary, lw);
    const double doorW = w * 0.18;
    RoundRect(cr, w * 0.1, bottom - h * 0.34, doorW, h * 0.34, doorW * 0.3);
    FillOutline(cr, o.accent, lw);
    Ellipse(cr, w * 0.1 + doorW * 0.78, bottom - h * 0.17, lw, lw);
    FillFlat(cr, WARM_LIGHT);
    // An even seed gives plain glass and an odd one a lit window, so the same object looks the
    // same each time it is drawn. The window ends at -0.1w, clear of the door that starts at 0.1w.
    Window(cr, -w * 0.32, roofBase + h * 0.12, w * 0.22, h * 0.2, o.seed % 2 == 0 ? GLASS : WARM_LIGHT, lw * 0.8);
    // Both radii derive from w, which keeps this window circular in a box of any proportions.
    Ellipse(cr, 0.0, roofBase - h * 0.12, w * 0.07, w * 0.07);
    FillOutline(cr, GLASS, lw * 0.8);
}

void Car(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.95, h / 2.0, h * 0.1);
    cairo_move_to(cr, -w * 0.28, -h * 0.05);
    cairo_line_to(cr, -w * 0.18, -h * 0.42);
    cairo_line_to(cr, w * 0.16, -h * 0.42);
    cairo_line_to(cr, w * 0.3, -h * 0.05);
    cairo_close_path(cr);
    FillOutline(cr, o.primary.Shade(-0.1), lw);
    // The slanted pane and the square one are gathered in a single path and share the fill that
    // follows.
    Triangle(cr, -w * 0.22, -h * 0.08, -w * 0.15, -h * 0.36, -w * 0.03, -h * 0.08);
    cairo_rectangle(cr, 0.0, -h * 0.36, w * 0.13, h * 0.28);
    FillOutline(cr, GLASS, lw * 0.8);
    // The body starts at -0.1h, above the cabin's base at -0.05h, and so hides the seam between
    // them.
    RoundRect(cr, -w / 2.0 + lw, -h * 0.1, w - 2.0 * lw, h * 0.42, h * 0.12);
    FillOutline(cr, o.primary, lw);
    // The lamp sits on the right, so the car faces right.
    Ellipse(cr, w * 0.45, h * 0.04, w * 0.03, h * 0.05);
    FillOutline(cr, WARM_LIGHT, lw * 0.6);
    StrokeLine(cr, w * 0.02, h * 0.0, w * 0.08, h * 0.0, INK, lw);
    if (o.detail == 1) {
        cairo_rectangle(cr, -w / 2.0 + lw * 2.0, h * 0.08, w - 4.0 * lw, h * 0.07);
        FillFlat(cr, o.accent);
    }
    // Wheels go last, over the lower edge of the body. Centre 0.32h plus radius 0.16h puts their
    // lowest point at 0.48h, just inside the box.
    Wheel(cr, -w * 0.28, h * 0.32, h * 0.16, lw);
    Wheel(cr, w * 0.28, h * 0.32, h * 0.16, lw);
}

void LampPost(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.8, h / 2.0, h * 0.03);
    cairo_rectangle(cr, -w * 0.25, h / 2.0 - h * 0.06, w * 0.5, h * 0.05);
    FillOutline(cr, o.primary, lw);
    // The pole runs from -0.32h to 0.46h and ends inside the base plate, which spans 0.44h to
    // 0.49h.
    cairo_rectangle(cr, -w * 0.08, -h * 0.32, w * 0.16, h * 0.78);
    FillOutline(cr, o.primary, lw);
    // The translucent glow has to precede the lamp head, or it would tint the head and its cap.
    Ellipse(cr, 0.0, -h * 0.38, w * 0.42, h * 0.1);
    FillFlat(cr, WARM_LIGHT.WithAlpha(0.35));
    cairo_move_to(cr, -w * 0.22, -h * 0.32);
    cairo_line_to(cr, -w * 0.3, -h * 0.44);
    cairo_line_to(cr, w * 0.3, -h * 0.44);
    cairo_line_to(cr, w * 0.22, -h * 0.32);
    cairo_close_path(cr);
    FillOutline(cr, WARM_LIGHT, lw);
    Triangle(cr, -w * 0.36, -h * 0.44, w * 0.36, -h * 0.44, 0.0, -h / 2.0 + lw);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        // The banner begins at 0.08w, exactly the right edge of the pole; widening the pole means
        // moving this too.
        cairo_rectangle(cr, w * 0.08, -h * 0.22, w * 0.4, h * 0.16);
        FillOutline(cr, o.accent, lw);
    }
}

void Bench(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w, h / 2.0, h * 0.1);
    cairo_rectangle(cr, -w * 0.4, h * 0.05, w * 0.06, h * 0.42);
    cairo_rectangle(cr, w * 0.34, h * 0.05, w * 0.06, h * 0.42);
    FillOutline(cr, Colour::Hex("3d3b3a"), lw);
    // Three slats have their tops at -0.42h, -0.27h and -0.12h. Each is 0.11h high, so 0.04h stays
    // open between them and the last ends at -0.01h, just above the seat. The variant keeps only
    // the top one.
    const int slats = o.detail == 1 ? 1 : 3;
    for (int i = 0; i < slats; ++i) {
        RoundRect(cr, -w / 2.0 + lw, -h * 0.42 + i * h * 0.15, w - 2.0 * lw, h * 0.11, lw);
        FillOutline(cr, o.primary, lw);
    }
    RoundRect(cr, -w / 2.0 + lw, h * 0.0, w - 2.0 * lw, h * 0.13, lw);
    FillOutline(cr, o.primary.Shade(-0.1), lw);
}

void Mailbox(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.6, h / 2.0, h * 0.04);
    cairo_rectangle(cr, -w * 0.07, -h * 0.05, w * 0.14, h * 0.52);
    FillOutline(cr, Colour::Hex("7a5534"), lw);
    cairo_move_to(cr, -w * 0.38, 0.0);
    cairo_line_to(cr, -w * 0.38, -h * 0.28);
    // Cairo's arc runs towards growing angles, and as 0 is less than PI it adds a full turn, going
    // from PI to 2 PI over the top. With its centre at -0.13w and radius 0.25w it lands at 0.12w,
    // where the next line goes down.
    cairo_arc(cr, -w * 0.38 + w * 0.25, -h * 0.28, w * 0.25, PI, 0.0);
    cairo_line_to(cr, w * 0.12, 0.0);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    // Either branch only builds the path of the flag, upright or lying flat; the shared fill below
    // paints it.
    if (o.detail == 1) {
        cairo_rectangle(cr, w * 0.12, -h * 0.44, w * 0.06, h * 0.3);
        cairo_rectangle(cr, w * 0.12, -h * 0.44, w * 0.3, h * 0.1);
    } else {
        cairo_rectangle(cr, w * 0.12, -h * 0.12, w * 0.34, h * 0.06);
    }
    FillOutline(cr, o.accent, lw);
}

void TrafficCone(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_rectangle(cr, -w / 2.0 + lw, h * 0.38, w - 2.0 * lw, h * 0.1);
    FillOutline(cr, o.primary.Shade(-0.2), lw);
    cairo_move_to(cr, -w * 0.36, h * 0.38);
    cairo_line_to(cr, -w * 0.08, -h / 2.0 + lw);
    cairo_line_to(cr, w * 0.08, -h / 2.0 + lw);
    cairo_line_to(cr, w * 0.36, h * 0.38);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    const int stripes = o.detail == 1 ? 1 : 2;
    for (int i = 0; i < stripes; ++i) {
        const double y = -h * 0.15 + i * h * 0.3;
        // Half width of the cone at height y, interpolated between 0.08w at the tip and 0.36w at
        // 0.38h, a drop of 0.88h. The stripe at -0.15h gets about 0.19w and the one at 0.15h about
        // 0.29w. Since y is the stripe's upper edge, where the cone is narrowest, the rectangle
        // does not stick out further down. The constants repeat the cone's corners and must change
        // with them.
        const double half = w * (0.08 + 0.28 * (y + h / 2.0) / (h * 0.88));
        cairo_rectangle(cr, -half, y, 2.0 * half, h * 0.1);
        FillFlat(cr, SNOW);
    }
}

void Balloon(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_move_to(cr, 0.0, h * 0.18);
    cairo_curve_to(cr, -w * 0.1, h * 0.3, w * 0.1, h * 0.38, 0.0, h / 2.0 - lw);
    SetColour(cr, INK);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    Triangle(cr, -w * 0.06, h * 0.2, w * 0.06, h * 0.2, 0.0, h * 0.13);
    FillOutline(cr, o.primary, lw * 0.7);
    Ellipse(cr, 0.0, -h * 0.14, w / 2.0 - lw, h * 0.32);
    // The highlight centre is shifted up and left, matching the gloss spot added at the end. The
    // outline that follows reuses this ellipse, so it depends on the fill leaving the path in
    // place.
    FillRadial(cr, o.primary, -w * 0.15, -h * 0.25, w * 0.6);
    Outline(cr, o.primary, lw);
    if (o.detail == 1) {
        // The stripe has the balloon's own height and centre but a smaller width, so it meets the
        // body at the top and bottom.
        Ellipse(cr, 0.0, -h * 0.14, w * 0.16, h * 0.32);
        FillFlat(cr, o.accent.WithAlpha(0.85));
    }
    Gloss(cr, -w * 0.18, -h * 0.26, w * 0.07, h * 0.09);
}

void Barn(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    const double bottom = h / 2.0 - lw;
    cairo_move_to(cr, -w * 0.42, bottom);
    cairo_line_to(cr, -w * 0.42, -h * 0.1);
    cairo_line_to(cr, -w * 0.25, -h * 0.38);
    cairo_line_to(cr, w * 0.25, -h * 0.38);
    cairo_line_to(cr, w * 0.42, -h * 0.1);
    cairo_line_to(cr, w * 0.42, bottom);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    // The roof: a gambrel of the secondary colour resting on the walls, its eaves a little wider.
    cairo_move_to(cr, -w / 2.0 + lw, -h * 0.06);
    cairo_line_to(cr, -w * 0.27, -h / 2.0 + lw);
    cairo_line_to(cr, w * 0.27, -h / 2.0 + lw);
    cairo_line_to(cr, w / 2.0 - lw, -h * 0.06);
    // From here the path returns along the upper edge of the walls, making the roof a band instead
    // of a solid shape. These four points repeat those of the wall outline and have to move
    // together with them.
    cairo_line_to(cr, w * 0.42, -h * 0.1);
    cairo_line_to(cr, w * 0.25, -h * 0.38);
    cairo_line_to(cr, -w * 0.25, -h * 0.38);
    cairo_line_to(cr, -w * 0.42, -h * 0.1);
    cairo_close_path(cr);
    FillOutline(cr, o.secondary, lw);
    const double dw = w * 0.36;
    cairo_rectangle(cr, -dw / 2.0, bottom - h * 0.42, dw, h * 0.42);
    FillOutline(cr, o.primary.Shade(-0.15), lw);
    StrokeLine(cr, -dw / 2.0, bottom - h * 0.42, dw / 2.0, bottom, SNOW, lw * 1.5);
    StrokeLine(cr, dw / 2.0, bottom - h * 0.42, -dw / 2.0, bottom, SNOW, lw * 1.5);
    // The door's rectangle is built a second time because its first path went into the fill.
    // Drawing the frame after the diagonals covers their ends.
    cairo_rectangle(cr, -dw / 2.0, bottom - h * 0.42, dw, h * 0.42);
    Outline(cr, Colour::Hex("ffffff"), lw * 1.5);
    if (o.detail == 1) {
        cairo_rectangle(cr, -w * 0.1, -h * 0.3, w * 0.2, h * 0.14);
        FillOutline(cr, WARM_LIGHT, lw);
    }
}

void Snowman(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.9, h / 2.0, h * 0.06);
    // Pairs of centre y and radius as fractions of h, from the bottom up, so each ball overlaps
    // the one below. The lowest reaches from 0.02h to 0.5h and the middle one from -0.26h to 0.1h.
    const double balls[3][2] = {{0.26, 0.24}, {-0.08, 0.18}, {-0.32, 0.13}};
    for (const auto& b : balls) {
        const double r = b[1] * h;
        // Only the horizontal radius is limited, so a narrow box gives slimmer balls instead of
        // ones that spill out. With h = 100 and w = 40 the lowest ball would be 24 wide from its
        // centre but gets 20 less the line width.
        Ellipse(cr, 0.0, b[0] * h, std::min(r, w / 2.0 - lw), r);
        FillRadial(cr, SNOW, -r * 0.3, b[0] * h - r * 0.4, r * 1.5);
        Outline(cr, Colour::Hex("9fb3c8"), lw);
    }
    cairo_rectangle(cr, -w * 0.17, -h / 2.0 + lw, w * 0.34, h * 0.12);
    cairo_rectangle(cr, -w * 0.26, -h * 0.39, w * 0.52, h * 0.035);
    FillOutline(cr, o.secondary, lw);
    Triangle(cr, 0.0, -h * 0.33, 0.0, -h * 0.29, w * 0.22, -h * 0.31);
    FillOutline(cr, Colour::Hex("f08a24"), lw * 0.6);
    Ellipse(cr, -w * 0.06, -h * 0.36, lw, lw);
    Ellipse(cr, w * 0.06, -h * 0.36, lw, lw);
    FillFlat(cr, INK);
    for (int i = 0; i < 3; ++i) {
        // The buttons land at -0.12h, -0.04h and 0.04h, all within the middle ball.
        Ellipse(cr, 0.0, -h * 0.12 + i * h * 0.08, lw * 1.2, lw * 1.2);
        FillFlat(cr, INK);
    }
    if (o.detail == 1) {
        RoundRect(cr, -w * 0.3, -h * 0.24, w * 0.6, h * 0.06, lw);
        cairo_rectangle(cr, w * 0.1, -h * 0.22, w * 0.1, h * 0.2);
        FillOutline(cr, o.primary, lw);
    }
}

void GiftBox(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_rectangle(cr, -w * 0.42, -h * 0.12, w * 0.84, h * 0.6);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        for (int i = 0; i < 6; ++i) {
            // Two rows of three dots: i % 3 is the column and the integer division i / 3 the row.
            // The second row is moved right by 0.1w and down by 0.2h, so i = 4 lands at 0.1w,
            // 0.25h. They are painted before the lid and ribbon, which cover whatever lies
            // beneath.
            Ellipse(cr, -w * 0.28 + (i % 3) * w * 0.28 + (i / 3) * w * 0.1, h * 0.05 + (i / 3) * h * 0.2, w * 0.04, w * 0.04);
            FillFlat(cr, o.primary.Shade(0.55));
        }
    }
    cairo_rectangle(cr, -w / 2.0 + lw, -h * 0.22, w - 2.0 * lw, h * 0.14);
    FillOutline(cr, o.primary.Shade(0.1), lw);
    cairo_rectangle(cr, -w * 0.07, -h * 0.22, w * 0.14, h * 0.7);
    FillOutline(cr, o.secondary, lw * 0.8);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, side * w * 0.14, -h * 0.32, w * 0.14, h * 0.09);
        FillOutline(cr, o.secondary, lw);
    }
    Ellipse(cr, 0.0, -h * 0.3, w * 0.06, h * 0.06);
    FillOutline(cr, o.secondary, lw);
}

void Kite(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_move_to(cr, 0.0, h * 0.1);
    cairo_curve_to(cr, -w * 0.3, h * 0.25, w * 0.3, h * 0.35, -w * 0.05, h / 2.0 - lw);
    SetColour(cr, INK);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    if (o.detail == 1) {
        const double bows[2][2] = {{-0.05, 0.22}, {0.05, 0.36}};
        for (const auto& b : bows) {
            // A bow is two triangles meeting at the knot given in the table. Both bows come before
            // the sail so that it stays on top.
            Triangle(cr, b[0] * w, b[1] * h, b[0] * w - w * 0.12, b[1] * h - h * 0.04, b[0] * w - w * 0.12, b[1] * h + h * 0.04);
            FillOutline(cr, o.accent, lw * 0.6);
            Triangle(cr, b[0] * w, b[1] * h, b[0] * w + w * 0.12, b[1] * h - h * 0.04, b[0] * w + w * 0.12, b[1] * h + h * 0.04);
            FillOutline(cr, o.accent, lw * 0.6);
        }
    }
    const double top = -h / 2.0 + lw;
    cairo_move_to(cr, 0.0, top);
    cairo_line_to(cr, w * 0.4, -h * 0.22);
    cairo_line_to(cr, 0.0, h * 0.1);
    cairo_line_to(cr, -w * 0.4, -h * 0.22);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    // Only two opposite quarters, upper right and lower left, get the secondary colour. The spars
    // are stroked last and hide the seams between the quarters.
    Triangle(cr, 0.0, top, w * 0.4, -h * 0.22, 0.0, -h * 0.22);
    FillFlat(cr, o.secondary.WithAlpha(0.9));
    Triangle(cr, 0.0, h * 0.1, -w * 0.4, -h * 0.22, 0.0, -h * 0.22);
    FillFlat(cr, o.secondary.WithAlpha(0.9));
    StrokeLine(cr, 0.0, top, 0.0, h * 0.1, INK, lw * 0.6);
    StrokeLine(cr, -w * 0.4, -h * 0.22, w * 0.4, -h * 0.22, INK, lw * 0.6);
}

void Haystack(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    // Seeding from the object makes the straws repeat on each drawing of it. Every straw takes
    // three draws in the order x, y, lean, so an additional draw would change all the straws after
    // it.
    Random rnd(o.seed);
    GroundShadow(cr, w, h / 2.0, h * 0.1);
    cairo_move_to(cr, -w / 2.0 + lw, h / 2.0 - lw);
    cairo_curve_to(cr, -w * 0.5, -h * 0.3, -w * 0.2, -h / 2.0 + lw, 0.0, -h / 2.0 + lw);
    cairo_curve_to(cr, w * 0.2, -h / 2.0 + lw, w * 0.5, -h * 0.3, w / 2.0 - lw, h / 2.0 - lw);
    cairo_close_path(cr);
    FillOutline(cr, o.primary, lw);
    for (int i = 0; i < 14; ++i) {
        const double x = rnd.Uniform(-0.35, 0.35) * w;
        const double y = rnd.Uniform(-0.2, 0.35) * h;
        // Only one draw stands among the arguments, so the unspecified order in which they are
        // evaluated cannot alter the result.
        StrokeLine(cr, x, y, x + rnd.Uniform(-0.06, 0.06) * w, y + h * 0.08, o.primary.Shade(-0.35), lw * 0.6);
    }
    if (o.detail == 1) {
        StrokeLine(cr, w * 0.05, -h * 0.35, w * 0.3, -h * 0.48, Colour::Hex("8a5a34"), lw * 1.5);
        Triangle(cr, w * 0.25, -h * 0.46, w * 0.42, -h * 0.5 + lw, w * 0.36, -h * 0.38);
        FillOutline(cr, Colour::Hex("a7adb3"), lw * 0.6);
    }
}

void Chicken(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.6, h / 2.0, h * 0.06);
    // The legs start at 0.25h, inside the body, whose lowest point is 0.3h and which is painted
    // over them.
    StrokeLine(cr, -w * 0.08, h * 0.25, -w * 0.1, h / 2.0 - lw * 2.0, Colour::Hex("e89a2c"), lw);
    StrokeLine(cr, w * 0.08, h * 0.25, w * 0.1, h / 2.0 - lw * 2.0, Colour::Hex("e89a2c"), lw);
    Triangle(cr, -w * 0.3, 0.0, -w / 2.0 + lw, -h * 0.25, -w * 0.38, h * 0.15);
    FillOutline(cr, o.primary.Shade(-0.1), lw);
    Ellipse(cr, -w * 0.02, h * 0.06, w * 0.34, h * 0.24);
    FillOutline(cr, o.primary, lw);
    Ellipse(cr, w * 0.26, -h * 0.22, w * 0.14, h * 0.13);
    FillOutline(cr, o.primary, lw);
    Ellipse(cr, w * 0.26, -h * 0.38, w * 0.07, h * 0.06);
    FillOutline(cr, Colour::Hex("d9342b"), lw * 0.7);
    Triangle(cr, w * 0.38, -h * 0.25, w / 2.0 - lw, -h * 0.2, w * 0.38, -h * 0.16);
    FillOutline(cr, Colour::Hex("f2b531"), lw * 0.6);
    Ellipse(cr, w * 0.3, -h * 0.24, lw, lw);
    FillFlat(cr, INK);
    Ellipse(cr, -w * 0.04, h * 0.04, w * 0.17, h * 0.1);
    // Without the variant the wing is a slightly darker primary, enough to set it off from the
    // body.
    FillOutline(cr, o.detail == 1 ? o.accent : o.primary.Shade(-0.08), lw * 0.8);
}

void Sheep(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.8, h / 2.0, h * 0.07);
    for (int i = -1; i <= 1; i += 2) {
        cairo_rectangle(cr, i * w * 0.2 - w * 0.03, h * 0.15, w * 0.06, h * 0.32);
        FillOutline(cr, Colour::Hex("3a3533"), lw);
    }
    cairo_new_path(cr);
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2.0 * PI / 9.0;
        // Nine puffs, 40 degrees apart on an ellipse of 0.26w by 0.16h, are collected into one
        // path without painting.
        Ellipse(cr, std::cos(a) * w * 0.26, std::sin(a) * h * 0.16 - h * 0.02, w * 0.13, w * 0.13);
    }
    // Fills the hole that the ring of puffs would leave in the middle.
    Ellipse(cr, 0.0, -h * 0.02, w * 0.3, h * 0.2);
    // The fleece is needed twice, for the outline and then the fill, and stroking uses up the
    // current path. The copy belongs to this function and must be destroyed, which is fine right
    // after appending because cairo copies the data.
    cairo_path_t* fleece = cairo_copy_path(cr);
    // Stroking first at double width lets the fill cover the inner half and the arcs where puffs
    // cross, so just the outer contour remains.
    Outline(cr, o.primary.Shade(-0.2), lw * 2.0);
    cairo_append_path(cr, fleece);
    cairo_path_destroy(fleece);
    FillShaded(cr, o.primary, 0.1);
    // Drops what may be left of the fleece path, which would otherwise be painted along with the
    // head.
    cairo_new_path(cr);
    Ellipse(cr, w * 0.36, -h * 0.16, w * 0.11, h * 0.13);
    FillOutline(cr, Colour::Hex("3a3533"), lw);
    Ellipse(cr, w * 0.39, -h * 0.19, lw, lw);
    FillFlat(cr, SNOW);
    if (o.detail == 1) {
        RoundRect(cr, w * 0.2, -h * 0.08, w * 0.1, h * 0.1, lw);
        FillOutline(cr, o.accent, lw * 0.7);
    }
}

void Lantern(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    cairo_arc(cr, 0.0, -h * 0.38, w * 0.14, PI, 0.0);
    Outline(cr, o.primary, lw);
    // The glow is wider than the casing and painted before it, so it shows only around it.
    Ellipse(cr, 0.0, h * 0.05, w * 0.48, h * 0.38);
    FillFlat(cr, WARM_LIGHT.WithAlpha(0.25));
    Triangle(cr, -w * 0.32, -h * 0.24, w * 0.32, -h * 0.24, 0.0, -h * 0.4);
    FillOutline(cr, o.primary, lw);
    cairo_rectangle(cr, -w * 0.24, -h * 0.24, w * 0.48, h * 0.56);
    FillOutline(cr, o.detail == 1 ? Colour::Hex("ffb347") : WARM_LIGHT, lw);
    StrokeLine(cr, 0.0, -h * 0.24, 0.0, h * 0.32, o.primary, lw);
    cairo_rectangle(cr, -w * 0.3, h * 0.32, w * 0.6, h * 0.1);
    FillOutline(cr, o.primary, lw);
}

void Sled(cairo_t* cr, const SceneObject& o, double w, double h) {
    const double lw = LineWidth(w, h);
    GroundShadow(cr, w * 0.9, h / 2.0, h * 0.12);
    cairo_move_to(cr, -w * 0.42, h * 0.3);
    cairo_line_to(cr, w * 0.3, h * 0.3);
    // The runner is left open and only stroked, curling up at the right to mark the front.
    cairo_curve_to(cr, w * 0.48, h * 0.3, w * 0.48, h * 0.0, w * 0.36, -h * 0.05);
    Outline(cr, Colour::Hex("8d99a6"), lw * 2.0);
    for (int i = -1; i <= 1; i += 2) {
        // The struts reach up to -0.02h, just under the deck painted next, which hides their tops.
        StrokeLine(cr, i * w * 0.2, h * 0.28, i * w * 0.2, -h * 0.02, Colour::Hex("6b4a2e"), lw * 1.5);
    }
    RoundRect(cr, -w * 0.45, -h * 0.2, w * 0.78, h * 0.2, lw * 2.0);
    FillOutline(cr, o.primary, lw);
    if (o.detail == 1) {
        // The load ends at -0.18h, a little below the deck's upper edge at -0.2h, so it appears to
        // rest on it without a gap.
        RoundRect(cr, -w * 0.3, -h * 0.45, w * 0.3, h * 0.27, lw);
        FillOutline(cr, o.accent, lw);
    }
}

}  // namespace twinspot::content::painters
