/*
 * Builds the fixed table of themes from which scenes are composed: a name, a backdrop, a list of
 * object placements and a closing pair of whole numbers for every theme. Hex strings become shared
 * colour palettes during static initialisation, and BuildThemes later combines those palettes with
 * one-off colour lists through the row helper P. AllThemes is the sole way in; it builds the table
 * on the first call and hands out the same read-only vector afterwards. That first call has to
 * come after this file's palettes are initialised, so not from the initialiser of a global in
 * another source file.
 */
#include <initializer_list>

#include "Theme.h"

namespace twinspot::content {

namespace {

// Keeps the order and any duplicates of the argument list, so a palette's indices follow its
// source text. An empty list gives an empty vector.
std::vector<Colour> Hexes(std::initializer_list<const char*> hexes) {
    std::vector<Colour> colours;
    for (const char* hex : hexes) {
        // The strings are parsed at run time, so the compiler does not catch a mistyped one. For
        // the shared palettes this happens before main, where an exception would end the program
        // with nothing able to catch it.
        colours.push_back(Colour::Hex(hex));
    }
    return colours;
}

// Shared palettes.
const auto BRIGHT = Hexes({"e63946", "f4a261", "e9c46a", "2a9d8f", "457b9d", "9b5de5", "f15bb5", "00bbf9", "06d6a0", "ff7f11"});
const auto LEAVES = Hexes({"4f9a3a", "3f8a4a", "6aa84f", "2f7d32", "7bb661"});
const auto TRUNKS = Hexes({"8a5a34", "7a4e2d", "9b6b43"});
// Clouds take this list for all three colour roles, so whichever role a cloud is drawn with, it
// stays near white.
const auto WHITES = Hexes({"ffffff", "f5f7fa", "eef2f7"});
const auto STONES = Hexes({"9aa0a6", "8c857b", "a7a29a", "7f8c8d"});
// Primary colours of houses in both town themes. The House painter fills its walls with the
// primary and its roof with the secondary.
const auto WALLS = Hexes({"f2c38b", "e9e4d4", "f4a6a6", "a8d5e2", "f6e27f", "c9b8e8", "b8e0a8"});
// Used by the street houses only; the winter town passes two pale roof colours of its own, so a
// change here does not reach it.
const auto ROOFS = Hexes({"b5453a", "5a4a8a", "3d6b8c", "7a4e2d", "4a7a3a"});
const auto CERAMIC = Hexes({"e63946", "457b9d", "2a9d8f", "f4a261", "f1faee", "9b5de5", "264653"});
// Serves as the primary list for fruit and jars, and also as the accent list for several trees, so
// a new entry changes both.
const auto FRUIT = Hexes({"d62828", "f77f00", "fcbf49", "90be6d", "c1121f", "7cb518"});
const auto SEA = Hexes({"ff9f1c", "ffbf69", "2ec4b6", "e71d36", "ff5d8f", "9b5de5", "fee440", "00f5d4"});
const auto SAND = Hexes({"e9c98b", "dcb56e", "f0d9a8"});
const auto SPACE = Hexes({"e76f51", "f4a261", "2a9d8f", "8ab17d", "9b5de5", "48cae4", "f15bb5", "e9c46a"});
// Mostly a secondary list, but rockets and satellites in the space theme take it as their primary.
const auto METAL = Hexes({"d9dde3", "b8c0cc", "eef1f5", "9aa5b1"});
const auto WINTER = Hexes({"c1121f", "1d3557", "2a9d8f", "e9c46a", "6a4c93", "f77f00"});

// Turns one table row into a Placement. The vectors arrive by value, so naming a shared palette
// copies it and leaves the original intact, while a temporary from Hexes is moved straight
// through. Six doubles stand side by side, and the compiler cannot notice two that are swapped:
// size range, y range, weight, tilt. Rows that leave out the last argument get a maxCount of 0.
Placement P(ObjectKind kind, double minSize, double maxSize, double yLow, double yHigh, double weight, double maxTilt,
            bool perspective, int layer, std::vector<Colour> primaries, std::vector<Colour> secondaries,
            std::vector<Colour> accents, int maxCount = 0) {
    // Values are matched by position, so this order has to follow the declaration of Placement.
    return {kind, minSize, maxSize, yLow, yHigh, weight, maxTilt, perspective, layer,
            std::move(primaries), std::move(secondaries), std::move(accents), maxCount};
}

// The order of the push_back calls fixes each theme's index in the result, so inserting a theme in
// the middle shifts those after it.
std::vector<Theme> BuildThemes() {
    using K = ObjectKind;
    // Reading the rows: y grows downwards, so the sun at 0.08 to 0.24 sits above flowers at 0.6 to
    // 0.98. Weights are relative and not normalised; the garden rows add up to 10.5, not 1.
    // Perspective is switched on only in layer 1 rows, for things standing on the ground, while
    // the sky rows of layers 0 and 2 leave it off.
    std::vector<Theme> themes;
    // One table row per placement.
    // clang-format off
    themes.push_back({"garden", backdrops::Garden,
                      {P(K::Sun, 0.13, 0.17, 0.08, 0.24, 0.3, 0, false, 0, Hexes({"ffd23f"}), Hexes({"ffb627"}), BRIGHT, 1),
                       P(K::Cloud, 0.09, 0.14, 0.05, 0.3, 0.8, 0, false, 0, WHITES, WHITES, WHITES),
                       P(K::Tree, 0.28, 0.4, 0.5, 0.62, 1.2, 4, true, 1, LEAVES, TRUNKS, Hexes({"d62828", "f77f00", "fcbf49"})),
                       P(K::Bush, 0.1, 0.16, 0.55, 0.95, 1.2, 0, true, 1, LEAVES, LEAVES, BRIGHT),
                       P(K::Flower, 0.1, 0.16, 0.6, 0.98, 1.8, 10, true, 1, BRIGHT, LEAVES, Hexes({"ffd23f", "6b3e26", "ffffff"})),
                       P(K::Tulip, 0.09, 0.14, 0.6, 0.98, 1.4, 10, true, 1, BRIGHT, LEAVES, Hexes({"ffffff", "ffd23f"})),
                       P(K::Mushroom, 0.06, 0.1, 0.62, 0.98, 0.8, 8, true, 1, Hexes({"d62828", "f77f00", "8a5a34"}), WHITES, WHITES),
                       P(K::Rock, 0.05, 0.09, 0.6, 0.98, 0.6, 0, true, 1, STONES, STONES, STONES),
                       P(K::WateringCan, 0.08, 0.11, 0.62, 0.98, 0.5, 0, true, 1, Hexes({"2a9d8f", "457b9d", "e63946", "6a994e"}), METAL, BRIGHT, 2),
                       P(K::Butterfly, 0.06, 0.09, 0.15, 0.7, 0.9, 20, false, 2, BRIGHT, BRIGHT, Hexes({"ffffff", "1d3557", "ffd23f"})),
                       P(K::Bird, 0.05, 0.08, 0.1, 0.4, 0.6, 10, false, 2, Hexes({"457b9d", "e63946", "f4a261", "6a4c93"}), BRIGHT, BRIGHT),
                       P(K::Apple, 0.05, 0.07, 0.62, 0.98, 0.4, 15, true, 1, FRUIT, FRUIT, FRUIT)},
                      26, 36});
    // The y ranges split the street into strips. Houses lie at 0.6 to 0.66, benches, mailboxes,
    // bicycles and lamp posts between 0.66 and 0.74, and cars from 0.8 down, so a car's range
    // never meets that of the street furniture. Cones start at 0.76 and share the cars' strip.
    themes.push_back({"street", backdrops::Street,
                      {P(K::Cloud, 0.08, 0.13, 0.04, 0.25, 0.7, 0, false, 0, WHITES, WHITES, WHITES),
                       P(K::Sun, 0.12, 0.16, 0.08, 0.2, 0.2, 0, false, 0, Hexes({"ffd23f"}), Hexes({"ffb627"}), BRIGHT, 1),
                       P(K::House, 0.26, 0.36, 0.6, 0.66, 1.6, 0, true, 1, WALLS, ROOFS, Hexes({"6b3e26", "1d3557", "2a9d8f", "c1121f"}), 4),
                       P(K::Tree, 0.24, 0.34, 0.62, 0.7, 0.8, 3, true, 1, LEAVES, TRUNKS, FRUIT),
                       P(K::LampPost, 0.22, 0.3, 0.66, 0.74, 0.8, 0, true, 1, Hexes({"2f3e46", "354f52", "3a3a3a"}), METAL, BRIGHT),
                       P(K::Car, 0.09, 0.14, 0.8, 0.98, 1.6, 0, true, 1, BRIGHT, METAL, Hexes({"ffffff", "1d3557", "ffd23f"})),
                       P(K::Bench, 0.07, 0.1, 0.66, 0.73, 0.6, 0, true, 1, Hexes({"8a5a34", "2a9d8f", "c1121f"}), METAL, METAL),
                       P(K::Bicycle, 0.09, 0.12, 0.66, 0.74, 0.6, 0, true, 1, BRIGHT, METAL, BRIGHT, 2),
                       P(K::Mailbox, 0.1, 0.14, 0.66, 0.73, 0.6, 0, true, 1, Hexes({"1d3557", "c1121f", "2a9d8f"}), METAL, Hexes({"e63946", "ffd23f"})),
                       P(K::TrafficCone, 0.06, 0.09, 0.76, 0.98, 0.7, 0, true, 1, Hexes({"ff7f11", "f94144"}), WHITES, WHITES),
                       P(K::Balloon, 0.08, 0.12, 0.15, 0.55, 0.5, 12, false, 2, BRIGHT, BRIGHT, WHITES),
                       P(K::Bird, 0.04, 0.07, 0.08, 0.35, 0.5, 10, false, 2, Hexes({"457b9d", "e63946", "264653"}), BRIGHT, BRIGHT)},
                      22, 30});
    // Apart from the clock, each row has equal low and high y, which pins the object to one shelf
    // or to the counter instead of a range. The named constants keep rows on the same surface
    // together: changing KITCHEN_COUNTER moves eight rows at once. Tilt is 0 and perspective off
    // throughout. Jar and Mug have two rows each, with different sizes per surface, so a kind does
    // not identify a single row within a theme.
    themes.push_back({"kitchen", backdrops::Kitchen,
                      {P(K::Clock, 0.1, 0.13, 0.15, 0.17, 0.6, 0, false, 0, CERAMIC, CERAMIC, Hexes({"e63946", "1d3557"}), 1),
                       P(K::Jar, 0.11, 0.15, KITCHEN_SHELF_1, KITCHEN_SHELF_1, 1.0, 0, false, 1, FRUIT, CERAMIC, BRIGHT),
                       P(K::Bottle, 0.15, 0.2, KITCHEN_SHELF_1, KITCHEN_SHELF_1, 0.8, 0, false, 1, Hexes({"2a9d8f", "6a994e", "9c6644", "457b9d"}), WHITES, BRIGHT),
                       P(K::Mug, 0.09, 0.11, KITCHEN_SHELF_2, KITCHEN_SHELF_2, 1.0, 0, false, 1, CERAMIC, Hexes({"6b3e26"}), BRIGHT),
                       P(K::Jar, 0.11, 0.14, KITCHEN_SHELF_2, KITCHEN_SHELF_2, 0.8, 0, false, 1, FRUIT, CERAMIC, BRIGHT),
                       P(K::Teapot, 0.14, 0.18, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.9, 0, false, 1, CERAMIC, CERAMIC, BRIGHT, 2),
                       P(K::Mug, 0.1, 0.13, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.9, 0, false, 1, CERAMIC, Hexes({"6b3e26"}), BRIGHT),
                       P(K::Cake, 0.15, 0.19, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.5, 0, false, 1, Hexes({"f7cad0", "fbe7c6", "cdb4db"}), Hexes({"ffffff", "c1121f"}), BRIGHT, 1),
                       P(K::Plate, 0.08, 0.1, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.7, 0, false, 1, FRUIT, WHITES, FRUIT),
                       P(K::Pan, 0.07, 0.09, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.5, 0, false, 1, Hexes({"3a3a3a", "264653"}), Hexes({"6b3e26", "1d1d1d"}), BRIGHT),
                       P(K::Toaster, 0.11, 0.13, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.4, 0, false, 1, Hexes({"e63946", "9aa5b1", "2a9d8f", "f4a261"}), Hexes({"3a3a3a"}), BRIGHT, 1),
                       P(K::Apple, 0.06, 0.08, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.7, 0, false, 1, FRUIT, FRUIT, FRUIT),
                       P(K::Pear, 0.07, 0.09, KITCHEN_COUNTER, KITCHEN_COUNTER, 0.6, 0, false, 1, Hexes({"b5c942", "e9c46a", "90be6d"}), FRUIT, FRUIT)},
                      20, 28});
    // Swimmers and floor dwellers are kept apart by their y ranges: fish reach down to 0.72 at
    // most, while the highest floor row starts at 0.84. The swimmers use layer 2 without
    // perspective, the floor rows layer 1 with it.
    themes.push_back({"underwater", backdrops::Underwater,
                      {P(K::Fish, 0.07, 0.13, 0.1, 0.72, 1.3, 15, false, 2, SEA, SEA, Hexes({"ffffff", "1d3557", "264653"})),
                       P(K::Jellyfish, 0.1, 0.15, 0.12, 0.6, 0.8, 15, false, 2, Hexes({"ff8fab", "cdb4db", "a2d2ff", "ffafcc"}), Hexes({"ffc8dd", "bde0fe"}), BRIGHT, 6),
                       P(K::Submarine, 0.1, 0.14, 0.15, 0.65, 0.3, 8, false, 2, Hexes({"ffd23f", "f77f00", "e63946"}), METAL, BRIGHT, 1),
                       P(K::Seaweed, 0.2, 0.32, 0.84, 0.98, 1.2, 6, true, 1, Hexes({"2d6a4f", "40916c", "52b788", "74c69d"}), LEAVES, LEAVES),
                       P(K::Coral, 0.12, 0.2, 0.84, 0.98, 1.0, 6, true, 1, Hexes({"ff6b6b", "f77f00", "ff5d8f", "9b5de5", "fee440"}), SEA, SEA),
                       P(K::Starfish, 0.06, 0.09, 0.84, 0.99, 0.8, 40, true, 1, Hexes({"ff9f1c", "e71d36", "ffbf69", "9b5de5"}), Hexes({"fff1e6", "ffd6a5"}), BRIGHT),
                       P(K::Shell, 0.05, 0.08, 0.86, 0.99, 0.6, 20, true, 1, Hexes({"ffd6a5", "ffadad", "fdffb6", "e4c1f9"}), SAND, SAND),
                       P(K::Crab, 0.07, 0.1, 0.86, 0.99, 0.6, 0, true, 1, Hexes({"e63946", "f77f00"}), SAND, WHITES),
                       P(K::Chest, 0.12, 0.16, 0.88, 0.98, 0.3, 5, true, 1, Hexes({"8a5a34", "6b3e26"}), Hexes({"e9c46a", "ffd23f"}), BRIGHT, 1)},
                      24, 34});
    // Nothing stands on a ground here, so perspective is off in all rows, every row allows some
    // tilt, and the y ranges cover most of the height. Planets and the moon take layer 0 and the
    // rest layer 1; layer 2 is not used.
    themes.push_back({"space", backdrops::Space,
                      {P(K::Planet, 0.16, 0.28, 0.15, 0.95, 1.2, 20, false, 0, SPACE, SPACE, Hexes({"e9c46a", "f1faee", "48cae4"}), 3),
                       P(K::Moon, 0.1, 0.15, 0.1, 0.9, 0.4, 20, false, 0, Hexes({"e9ecef", "dee2e6", "f8edeb"}), STONES, STONES, 1),
                       P(K::Asteroid, 0.06, 0.1, 0.1, 0.95, 0.7, 40, false, 1, Hexes({"8d7b68", "a39e93", "7f6f5f"}), STONES, STONES),
                       P(K::Rocket, 0.16, 0.22, 0.2, 0.98, 1.0, 40, false, 1, METAL, Hexes({"e63946", "457b9d", "f4a261"}), BRIGHT),
                       P(K::Ufo, 0.07, 0.1, 0.15, 0.95, 0.9, 15, false, 1, Hexes({"9aa5b1", "b8c0cc", "8ab17d", "e76f51"}), METAL, Hexes({"fee440", "00f5d4", "ff5d8f"})),
                       P(K::Satellite, 0.07, 0.1, 0.1, 0.95, 0.7, 30, false, 1, METAL, Hexes({"1d3557", "264653", "3a0ca3"}), BRIGHT),
                       P(K::Star, 0.05, 0.08, 0.05, 0.98, 1.4, 30, false, 1, Hexes({"ffd23f", "fee440", "ffffff", "ffb627"}), BRIGHT, BRIGHT),
                       P(K::Comet, 0.05, 0.08, 0.1, 0.9, 0.6, 30, false, 1, Hexes({"48cae4", "f4a261", "f15bb5"}), Hexes({"0077b6", "e76f51", "9b5de5"}), BRIGHT),
                       P(K::Astronaut, 0.14, 0.2, 0.2, 0.95, 0.5, 30, false, 1, Hexes({"264653", "3a0ca3", "1d3557"}), METAL, Hexes({"e63946", "ffd23f", "2a9d8f"}), 2)},
                      20, 28});
    // Barns and trees start at 0.5, above the animals, which start at 0.64. Kinds shared with
    // other themes carry their own numbers here, for example trees of 0.26 to 0.36 against 0.28 to
    // 0.4 in the garden, so tuning one theme leaves the others alone.
    themes.push_back({"farm", backdrops::Farm,
                      {P(K::Sun, 0.13, 0.17, 0.07, 0.2, 0.3, 0, false, 0, Hexes({"ffd23f"}), Hexes({"ffb627"}), BRIGHT, 1),
                       P(K::Cloud, 0.09, 0.14, 0.04, 0.28, 0.7, 0, false, 0, WHITES, WHITES, WHITES),
                       P(K::Barn, 0.28, 0.36, 0.5, 0.56, 0.8, 0, true, 1, Hexes({"b5453a", "9d0208", "c1121f"}), Hexes({"6b3e26", "3d405b"}), BRIGHT, 2),
                       P(K::Tree, 0.26, 0.36, 0.5, 0.6, 0.8, 3, true, 1, LEAVES, TRUNKS, FRUIT),
                       P(K::Haystack, 0.12, 0.18, 0.58, 0.75, 0.8, 0, true, 1, Hexes({"e9c46a", "f4d35e", "dda15e"}), SAND, SAND),
                       P(K::Tractor, 0.13, 0.17, 0.62, 0.9, 0.5, 0, true, 1, Hexes({"d62828", "2a9d8f", "1d3557", "f77f00"}), Hexes({"ffd23f", "e9ecef"}), BRIGHT, 1),
                       P(K::Chicken, 0.07, 0.1, 0.64, 0.98, 1.2, 0, true, 1, Hexes({"ffffff", "f4a261", "bc6c25"}), WHITES, Hexes({"6b3e26", "264653", "e9c46a"})),
                       P(K::Sheep, 0.09, 0.13, 0.64, 0.98, 1.2, 0, true, 1, Hexes({"fbfbf8", "f0ebe0", "e9e4d4"}), WHITES, Hexes({"e63946", "2a9d8f", "ffd23f"})),
                       P(K::Pumpkin, 0.07, 0.11, 0.64, 0.98, 0.9, 0, true, 1, Hexes({"f77f00", "fb8500", "e85d04"}), LEAVES, LEAVES),
                       P(K::Bird, 0.04, 0.07, 0.08, 0.35, 0.5, 10, false, 2, Hexes({"457b9d", "e63946", "264653"}), BRIGHT, BRIGHT),
                       P(K::Flower, 0.08, 0.12, 0.66, 0.98, 0.7, 10, true, 1, BRIGHT, LEAVES, Hexes({"ffd23f", "6b3e26"}))},
                      24, 32});
    // Boats end at 0.56 and the first row on the sand, the palms, begins at 0.62, which keeps the
    // two apart. Starfish, shells and crabs also occur underwater, with slightly larger upper
    // sizes there.
    themes.push_back({"beach", backdrops::Beach,
                      {P(K::Sun, 0.13, 0.17, 0.07, 0.2, 0.4, 0, false, 0, Hexes({"ffd23f"}), Hexes({"ffb627"}), BRIGHT, 1),
                       P(K::Cloud, 0.08, 0.12, 0.04, 0.25, 0.6, 0, false, 0, WHITES, WHITES, WHITES),
                       P(K::Boat, 0.12, 0.18, 0.44, 0.56, 0.9, 5, true, 1, Hexes({"e63946", "457b9d", "2a9d8f", "f4a261"}), WHITES, BRIGHT),
                       P(K::PalmTree, 0.34, 0.46, 0.62, 0.72, 0.7, 3, true, 1, LEAVES, Hexes({"a47148", "8a5a34"}), FRUIT, 3),
                       P(K::Umbrella, 0.2, 0.26, 0.68, 0.9, 0.8, 6, true, 1, BRIGHT, WHITES, BRIGHT, 3),
                       P(K::BeachBall, 0.07, 0.1, 0.7, 0.98, 0.8, 30, true, 1, Hexes({"e63946", "457b9d", "f4a261"}), Hexes({"2a9d8f", "ffd23f", "9b5de5"}), BRIGHT),
                       P(K::Sandcastle, 0.12, 0.16, 0.74, 0.98, 0.7, 0, true, 1, SAND, SAND, BRIGHT),
                       P(K::Bucket, 0.07, 0.1, 0.74, 0.98, 0.7, 8, true, 1, BRIGHT, METAL, Hexes({"ffd23f", "ffffff"})),
                       P(K::Starfish, 0.05, 0.08, 0.72, 0.99, 0.6, 40, true, 1, Hexes({"ff9f1c", "e71d36", "ffbf69"}), Hexes({"fff1e6"}), BRIGHT),
                       P(K::Shell, 0.05, 0.07, 0.72, 0.99, 0.6, 20, true, 1, Hexes({"ffd6a5", "ffadad", "e4c1f9"}), SAND, SAND),
                       P(K::Crab, 0.06, 0.09, 0.72, 0.99, 0.5, 0, true, 1, Hexes({"e63946", "f77f00"}), SAND, WHITES),
                       P(K::Kite, 0.1, 0.14, 0.1, 0.4, 0.4, 15, false, 2, BRIGHT, BRIGHT, BRIGHT, 2)},
                      22, 30});
    // The one name with a space in it, which matters to code that puts theme names into paths or
    // arguments. Houses reuse WALLS but get pale secondaries, which the House painter turns into
    // light roofs.
    themes.push_back({"winter town", backdrops::WinterTown,
                      {P(K::Moon, 0.11, 0.15, 0.08, 0.22, 0.4, 0, false, 0, Hexes({"fdf0d5", "f8edeb"}), STONES, STONES, 1),
                       P(K::Star, 0.04, 0.06, 0.04, 0.35, 0.8, 20, false, 0, Hexes({"ffd23f", "fee440", "ffffff"}), BRIGHT, BRIGHT),
                       P(K::House, 0.26, 0.34, 0.58, 0.64, 1.4, 0, true, 1, WALLS, Hexes({"eef3fb", "d9e4f2"}), WINTER, 4),
                       P(K::PineTree, 0.22, 0.34, 0.6, 0.8, 1.3, 2, true, 1, Hexes({"2d6a4f", "1b4332", "40916c"}), TRUNKS, WINTER),
                       P(K::Snowman, 0.16, 0.22, 0.7, 0.98, 0.9, 0, true, 1, WHITES, Hexes({"1d1d1d", "3a0ca3", "6b3e26"}), WINTER),
                       P(K::LampPost, 0.2, 0.28, 0.62, 0.72, 0.6, 0, true, 1, Hexes({"2f3e46", "3a3a3a"}), METAL, WINTER),
                       P(K::Sled, 0.08, 0.11, 0.72, 0.98, 0.9, 0, true, 1, WINTER, METAL, WINTER),
                       P(K::GiftBox, 0.07, 0.1, 0.72, 0.98, 1.1, 0, true, 1, WINTER, Hexes({"ffd23f", "ffffff", "e63946"}), WINTER),
                       P(K::Bird, 0.05, 0.07, 0.1, 0.4, 0.4, 10, false, 2, Hexes({"c1121f", "1d3557", "f4a261"}), BRIGHT, BRIGHT),
                       P(K::Lantern, 0.09, 0.12, 0.72, 0.98, 0.6, 0, true, 1, Hexes({"1d3557", "3a3a3a", "6b3e26"}), METAL, WINTER)},
                      22, 30});
    // clang-format on
    return themes;
}

}  // namespace

// The reference stays valid until static objects are destroyed at exit, so callers may keep
// pointers into the table.
const std::vector<Theme>& AllThemes() {
    // A local static is initialised once even when several threads arrive together. If building
    // throws, nothing is stored and the next call tries again.
    static const std::vector<Theme> THEMES = BuildThemes();
    return THEMES;
}

}  // namespace twinspot::content
