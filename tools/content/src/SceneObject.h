#pragma once

#include <cstdint>

#include "Colour.h"
#include "RotatedRect.h"

namespace twinspot::content {

enum class ObjectKind {
    // Nature
    Tree,
    PineTree,
    Bush,
    Flower,
    Tulip,
    Mushroom,
    Rock,
    Cloud,
    Sun,
    Butterfly,
    Bird,
    PalmTree,
    Pumpkin,
    Apple,
    // Town and farm
    House,
    Car,
    LampPost,
    Bench,
    Mailbox,
    TrafficCone,
    Balloon,
    Barn,
    Snowman,
    GiftBox,
    Kite,
    Haystack,
    Chicken,
    Sheep,
    Lantern,
    Sled,
    // Kitchen
    Mug,
    Teapot,
    Jar,
    Bottle,
    Plate,
    Pan,
    Clock,
    Cake,
    Pear,
    // Sea and beach
    Fish,
    Jellyfish,
    Starfish,
    Shell,
    Seaweed,
    Coral,
    Crab,
    Chest,
    Boat,
    BeachBall,
    Umbrella,
    Sandcastle,
    Bucket,
    // Space
    Planet,
    Rocket,
    Ufo,
    Satellite,
    Star,
    Comet,
    Moon,
    Astronaut,
    // More of town, farm, garden, sea, space and kitchen
    Bicycle,
    Tractor,
    WateringCan,
    Submarine,
    Asteroid,
    Toaster,
};

// One drawn object of a scene. The object spans width x height around its centre in its own frame,
// which is turned by angle (radians, clockwise on screen) and mirrored left-right when mirrored is set.
struct SceneObject {
    ObjectKind kind = ObjectKind::Rock;
    Vec2 centre;
    double width = 0.0;
    double height = 0.0;
    double angle = 0.0;
    bool mirrored = false;
    Colour primary;
    Colour secondary;
    Colour accent;
    // A small variation of the drawing (a stripe, a window, a spot) that a difference may toggle.
    int detail = 0;
    // Seeds the object's own decorative randomness so both images draw it alike.
    std::uint64_t seed = 0;
    // Drawing order: lower layers first.
    double depth = 0.0;
    bool visible = true;

    RotatedRect Box() const { return {centre, width, height, angle}; }
};

}  // namespace twinspot::content
