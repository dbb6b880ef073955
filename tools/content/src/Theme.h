#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Colour.h"
#include "Random.h"
#include "SceneObject.h"

namespace twinspot::content {

// How one kind of object may appear in a theme.
struct Placement {
    ObjectKind kind;
    // Height as a fraction of the image's shorter side.
    double minSize;
    double maxSize;
    // Range of the object's bottom edge as a fraction of the image height (floating objects: any y).
    double yLow;
    double yHigh;
    double weight;
    // Largest tilt either way, in degrees.
    double maxTilt;
    // Objects nearer the bottom of the image are drawn larger (a simple perspective).
    bool perspective;
    // Drawn behind (0), among (1) or in front of (2) the grounded objects.
    int layer;
    std::vector<Colour> primaries;
    std::vector<Colour> secondaries;
    std::vector<Colour> accents;
    // At most this many of the kind in one scene (0: no limit), e.g. one sun.
    int maxCount = 0;
};

using BackdropPainter = void (*)(cairo_t* cr, int width, int height, Random& random);

struct Theme {
    std::string name;
    BackdropPainter backdrop;
    std::vector<Placement> placements;
    int minObjects;
    int maxObjects;
};

// The themes pictures are drawn in; at least eight.
const std::vector<Theme>& AllThemes();

namespace backdrops {
void Garden(cairo_t* cr, int width, int height, Random& random);
void Street(cairo_t* cr, int width, int height, Random& random);
void Kitchen(cairo_t* cr, int width, int height, Random& random);
void Underwater(cairo_t* cr, int width, int height, Random& random);
void Space(cairo_t* cr, int width, int height, Random& random);
void Farm(cairo_t* cr, int width, int height, Random& random);
void Beach(cairo_t* cr, int width, int height, Random& random);
void WinterTown(cairo_t* cr, int width, int height, Random& random);
}  // namespace backdrops

// The fractions of the image height at which the kitchen's shelves and counter top are drawn.
constexpr double KITCHEN_SHELF_1 = 0.3;
constexpr double KITCHEN_SHELF_2 = 0.53;
constexpr double KITCHEN_COUNTER = 0.77;

}  // namespace twinspot::content
