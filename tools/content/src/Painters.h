/*
 * Declares the drawing functions behind one shared signature, so that a table can hold them as
 * plain pointers and PaintObject can call whichever one the object's kind selects. The caller has
 * already moved the origin to the object's centre and emptied the path, and it restores the
 * context afterwards, so a painter need not undo its colour or line settings. The w and h passed
 * in are the object's own width and height, not values worked out from the kind's aspect.
 */
#pragma once

#include <cairo.h>

#include "SceneObject.h"

namespace twinspot::content::painters {

// Each painter draws one kind of object inside the box [-w/2, w/2] x [-h/2, h/2] of its own frame
// (y down), already turned and mirrored by the caller.
using Painter = void (*)(cairo_t* cr, const SceneObject& o, double w, double h);

// Nature
void Tree(cairo_t*, const SceneObject&, double, double);
// Mirroring is ruled out as a difference for this kind, unlike for Tree and PalmTree, so a drawing
// given a clear left or right side needs its table flag changed too.
void PineTree(cairo_t*, const SceneObject&, double, double);
void Bush(cairo_t*, const SceneObject&, double, double);
void Flower(cairo_t*, const SceneObject&, double, double);
void Tulip(cairo_t*, const SceneObject&, double, double);
void Mushroom(cairo_t*, const SceneObject&, double, double);
void Rock(cairo_t*, const SceneObject&, double, double);
void Cloud(cairo_t*, const SceneObject&, double, double);
void Sun(cairo_t*, const SceneObject&, double, double);
void Butterfly(cairo_t*, const SceneObject&, double, double);
void Bird(cairo_t*, const SceneObject&, double, double);
void PalmTree(cairo_t*, const SceneObject&, double, double);
void Pumpkin(cairo_t*, const SceneObject&, double, double);
void Apple(cairo_t*, const SceneObject&, double, double);
// Town and farm
void House(cairo_t*, const SceneObject&, double, double);
void Car(cairo_t*, const SceneObject&, double, double);
// The narrowest natural box of all kinds, 0.3: at a height of 200 it is 60 wide, so details must
// fit a slim frame.
void LampPost(cairo_t*, const SceneObject&, double, double);
void Bench(cairo_t*, const SceneObject&, double, double);
void Mailbox(cairo_t*, const SceneObject&, double, double);
void TrafficCone(cairo_t*, const SceneObject&, double, double);
void Balloon(cairo_t*, const SceneObject&, double, double);
void Barn(cairo_t*, const SceneObject&, double, double);
void Snowman(cairo_t*, const SceneObject&, double, double);
void GiftBox(cairo_t*, const SceneObject&, double, double);
void Kite(cairo_t*, const SceneObject&, double, double);
void Haystack(cairo_t*, const SceneObject&, double, double);
// Marked as round but not symmetric, as are Clock and Moon: its difference marker is a circle, yet
// its mirror image counts as visibly different.
void Chicken(cairo_t*, const SceneObject&, double, double);
void Sheep(cairo_t*, const SceneObject&, double, double);
void Lantern(cairo_t*, const SceneObject&, double, double);
void Sled(cairo_t*, const SceneObject&, double, double);
// Kitchen
void Mug(cairo_t*, const SceneObject&, double, double);
void Teapot(cairo_t*, const SceneObject&, double, double);
void Jar(cairo_t*, const SceneObject&, double, double);
void Bottle(cairo_t*, const SceneObject&, double, double);
void Plate(cairo_t*, const SceneObject&, double, double);
void Pan(cairo_t*, const SceneObject&, double, double);
void Clock(cairo_t*, const SceneObject&, double, double);
void Cake(cairo_t*, const SceneObject&, double, double);
void Pear(cairo_t*, const SceneObject&, double, double);
// Sea and beach
void Fish(cairo_t*, const SceneObject&, double, double);
void Jellyfish(cairo_t*, const SceneObject&, double, double);
void Starfish(cairo_t*, const SceneObject&, double, double);
void Shell(cairo_t*, const SceneObject&, double, double);
void Seaweed(cairo_t*, const SceneObject&, double, double);
void Coral(cairo_t*, const SceneObject&, double, double);
void Crab(cairo_t*, const SceneObject&, double, double);
// The name reported for this kind is "treasure chest", which comes from the table and not from the
// function's name.
void Chest(cairo_t*, const SceneObject&, double, double);
void Boat(cairo_t*, const SceneObject&, double, double);
void BeachBall(cairo_t*, const SceneObject&, double, double);
void Umbrella(cairo_t*, const SceneObject&, double, double);
void Sandcastle(cairo_t*, const SceneObject&, double, double);
void Bucket(cairo_t*, const SceneObject&, double, double);
// Space
void Planet(cairo_t*, const SceneObject&, double, double);
void Rocket(cairo_t*, const SceneObject&, double, double);
void Ufo(cairo_t*, const SceneObject&, double, double);
void Satellite(cairo_t*, const SceneObject&, double, double);
void Star(cairo_t*, const SceneObject&, double, double);
// The widest natural box, 2.2: at a height of 50 it is 110 wide.
void Comet(cairo_t*, const SceneObject&, double, double);
void Moon(cairo_t*, const SceneObject&, double, double);
void Astronaut(cairo_t*, const SceneObject&, double, double);

// Added kinds
void Bicycle(cairo_t*, const SceneObject&, double, double);
void Tractor(cairo_t*, const SceneObject&, double, double);
void WateringCan(cairo_t*, const SceneObject&, double, double);
void Submarine(cairo_t*, const SceneObject&, double, double);
void Asteroid(cairo_t*, const SceneObject&, double, double);
// Adding a painter takes a declaration here and a row in the table; without the row the function
// is never chosen by PaintObject.
void Toaster(cairo_t*, const SceneObject&, double, double);

}  // namespace twinspot::content::painters
