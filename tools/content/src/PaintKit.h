#pragma once

#include <cairo.h>

#include "Colour.h"

namespace twinspot::content::paint {

// Drawing helpers shared by the object painters: every shape is filled with a soft top-to-bottom
// shading and outlined with a darker tone of its own colour, which gives the illustrated look.

void SetColour(cairo_t* cr, const Colour& c);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Triangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3);
// A star of `points` tips around (cx, cy), first tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Fills the current path with shading and keeps it.
void FillShaded(cairo_t* cr, const Colour& c, double contrast = 0.22);
// Fills the current path with a radial highlight centred at (hx, hy) and keeps it.
void FillRadial(cairo_t* cr, const Colour& c, double hx, double hy, double radius);
// Outlines and clears the current path.
void Outline(cairo_t* cr, const Colour& fill, double lineWidth);
// Shaded fill plus outline, then clears the path.
void FillOutline(cairo_t* cr, const Colour& c, double lineWidth);
void FillFlat(cairo_t* cr, const Colour& c);
void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, const Colour& c, double lineWidth);
// A translucent white gloss ellipse.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);
// A soft shadow on the ground under an object whose box bottom is at y = bottom.
void GroundShadow(cairo_t* cr, double width, double bottom, double thickness);
// The outline width for an object of this size.
double LineWidth(double width, double height);

}  // namespace twinspot::content::paint
