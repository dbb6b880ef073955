/*
 * Links each kind of object to its facts and its drawing function through one constant table, and
 * draws a placed object with them. InfoOf hands the facts to other code, while PaintObject looks
 * up the painter in the same row, so a kind's name, proportions and drawing stay together. The
 * painter works in a frame centred on the object, which PaintObject sets up on the cairo context
 * and takes down again afterwards. Nothing here changes after compilation; the context is the one
 * piece of state that a call alters.
 */
#include "ObjectPainter.h"

#include <array>

#include "Painters.h"

namespace twinspot::content {

namespace {

// One row of the table. The kind is the search key; the row is built at compile time, so the name
// must be a string literal and the painter the address of a function.
struct KindEntry {
    ObjectKind kind;
    KindInfo info;
    painters::Painter painter;
};

// The values inside the inner braces follow the field order of KindInfo: name, aspect, roundish,
// symmetric. The two flags are both bool, so swapping them compiles without complaint. For the
// pine tree, 0.6 means that a drawing 100 high is naturally 60 wide, its marker is not a circle,
// and it is ruled out as a mirror difference. A new kind needs a row here as well as its painter.
constexpr KindEntry ENTRIES[] = {
    {ObjectKind::Tree, {"tree", 0.8, false, false}, painters::Tree},
    {ObjectKind::PineTree, {"pine tree", 0.6, false, true}, painters::PineTree},
    {ObjectKind::Bush, {"bush", 1.5, false, true}, painters::Bush},
    {ObjectKind::Flower, {"flower", 0.45, false, false}, painters::Flower},
    {ObjectKind::Tulip, {"tulip", 0.5, false, true}, painters::Tulip},
    {ObjectKind::Mushroom, {"mushroom", 1.0, true, true}, painters::Mushroom},
    {ObjectKind::Rock, {"rock", 1.5, false, true}, painters::Rock},
    {ObjectKind::Cloud, {"cloud", 1.8, false, true}, painters::Cloud},
    {ObjectKind::Sun, {"sun", 1.0, true, true}, painters::Sun},
    {ObjectKind::Butterfly, {"butterfly", 1.1, true, true}, painters::Butterfly},
    {ObjectKind::Bird, {"bird", 1.3, false, false}, painters::Bird},
    {ObjectKind::PalmTree, {"palm tree", 0.75, false, false}, painters::PalmTree},
    {ObjectKind::Pumpkin, {"pumpkin", 1.2, true, true}, painters::Pumpkin},
    {ObjectKind::Apple, {"apple", 0.9, true, true}, painters::Apple},
    {ObjectKind::House, {"house", 0.9, false, false}, painters::House},
    {ObjectKind::Car, {"car", 1.9, false, false}, painters::Car},
    {ObjectKind::LampPost, {"lamp post", 0.3, false, false}, painters::LampPost},
    {ObjectKind::Bench, {"bench", 1.8, false, true}, painters::Bench},
    {ObjectKind::Mailbox, {"mailbox", 0.55, false, false}, painters::Mailbox},
    {ObjectKind::TrafficCone, {"traffic cone", 0.7, false, true}, painters::TrafficCone},
    {ObjectKind::Balloon, {"balloon", 0.6, false, true}, painters::Balloon},
    {ObjectKind::Barn, {"barn", 1.1, false, true}, painters::Barn},
    {ObjectKind::Snowman, {"snowman", 0.6, false, false}, painters::Snowman},
    {ObjectKind::GiftBox, {"gift box", 1.0, false, true}, painters::GiftBox},
    {ObjectKind::Kite, {"kite", 0.7, false, false}, painters::Kite},
    {ObjectKind::Haystack, {"haystack", 1.3, false, true}, painters::Haystack},
    {ObjectKind::Chicken, {"chicken", 1.0, true, false}, painters::Chicken},
    {ObjectKind::Sheep, {"sheep", 1.3, false, false}, painters::Sheep},
    {ObjectKind::Lantern, {"lantern", 0.6, false, true}, painters::Lantern},
    {ObjectKind::Sled, {"sled", 1.6, false, false}, painters::Sled},
    {ObjectKind::Mug, {"mug", 1.0, false, false}, painters::Mug},
    {ObjectKind::Teapot, {"teapot", 1.3, false, false}, painters::Teapot},
    {ObjectKind::Jar, {"jar", 0.7, false, true}, painters::Jar},
    {ObjectKind::Bottle, {"bottle", 0.4, false, true}, painters::Bottle},
    {ObjectKind::Plate, {"plate", 1.6, false, false}, painters::Plate},
    {ObjectKind::Pan, {"pan", 1.8, false, false}, painters::Pan},
    {ObjectKind::Clock, {"clock", 1.0, true, false}, painters::Clock},
    {ObjectKind::Cake, {"cake", 1.0, false, true}, painters::Cake},
    {ObjectKind::Pear, {"pear", 0.75, false, true}, painters::Pear},
    {ObjectKind::Fish, {"fish", 1.6, false, false}, painters::Fish},
    {ObjectKind::Jellyfish, {"jellyfish", 0.75, false, true}, painters::Jellyfish},
    {ObjectKind::Starfish, {"starfish", 1.0, true, true}, painters::Starfish},
    {ObjectKind::Shell, {"shell", 1.1, true, true}, painters::Shell},
    {ObjectKind::Seaweed, {"seaweed", 0.45, false, false}, painters::Seaweed},
    {ObjectKind::Coral, {"coral", 0.9, false, false}, painters::Coral},
    {ObjectKind::Crab, {"crab", 1.4, false, true}, painters::Crab},
    {ObjectKind::Chest, {"treasure chest", 1.3, false, true}, painters::Chest},
    {ObjectKind::Boat, {"boat", 1.1, false, false}, painters::Boat},
    {ObjectKind::BeachBall, {"beach ball", 1.0, true, true}, painters::BeachBall},
    {ObjectKind::Umbrella, {"umbrella", 0.9, false, false}, painters::Umbrella},
    {ObjectKind::Sandcastle, {"sandcastle", 1.0, false, false}, painters::Sandcastle},
    {ObjectKind::Bucket, {"bucket", 0.9, false, true}, painters::Bucket},
    {ObjectKind::Planet, {"planet", 1.0, true, true}, painters::Planet},
    {ObjectKind::Rocket, {"rocket", 0.5, false, true}, painters::Rocket},
    {ObjectKind::Ufo, {"flying saucer", 1.8, false, true}, painters::Ufo},
    {ObjectKind::Satellite, {"satellite", 1.9, false, true}, painters::Satellite},
    {ObjectKind::Star, {"star", 1.0, true, true}, painters::Star},
    {ObjectKind::Comet, {"comet", 2.2, false, false}, painters::Comet},
    {ObjectKind::Moon, {"moon", 1.0, true, false}, painters::Moon},
    {ObjectKind::Astronaut, {"astronaut", 0.75, false, false}, painters::Astronaut},
    {ObjectKind::Bicycle, {"bicycle", 1.6, false, false}, painters::Bicycle},
    {ObjectKind::Tractor, {"tractor", 1.3, false, false}, painters::Tractor},
    {ObjectKind::WateringCan, {"watering can", 1.1, false, false}, painters::WateringCan},
    {ObjectKind::Submarine, {"submarine", 1.7, false, false}, painters::Submarine},
    {ObjectKind::Asteroid, {"asteroid", 1.2, true, true}, painters::Asteroid},
    {ObjectKind::Toaster, {"toaster", 1.3, false, true}, painters::Toaster},
};

// A linear search by kind, so the rows need not follow the order of the enum. If a kind were
// listed twice, the first row would win.
const KindEntry& EntryOf(ObjectKind kind) {
    for (const auto& entry : ENTRIES) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    // A kind without a row falls back to the first one, so it is named and drawn as a tree and no
    // error is reported. Moving another row to the top changes that fallback.
    return ENTRIES[0];
}

}  // namespace

// The reference points into the constant table, so it stays valid for the whole run and callers
// may keep it or the name inside it.
const KindInfo& InfoOf(ObjectKind kind) { return EntryOf(kind).info; }

void PaintObject(cairo_t* cr, const SceneObject& object) {
    // Leaves before the context is touched, so a hidden object costs nothing and needs no restore.
    if (!object.visible) {
        return;
    }
    cairo_save(cr);
    // The last transform set is applied to the drawing first: a point is mirrored, then turned,
    // then moved. With centre (300, 200), angle 0 and mirroring, the painter's point (10, -20)
    // lands on (290, 180).
    cairo_translate(cr, object.centre.x, object.centre.y);
    // The angle is in radians, and as y grows downwards a positive one turns clockwise on screen.
    cairo_rotate(cr, object.angle);
    if (object.mirrored) {
        // Flips x about the object's own centre, so its place in the scene does not change.
        // Gradients set inside the painter flip too.
        cairo_scale(cr, -1.0, 1.0);
    }
    // The current path is not covered by cairo_save, so anything left from earlier drawing would
    // otherwise be filled or stroked with this object.
    cairo_new_path(cr);
    EntryOf(object.kind).painter(cr, object, object.width, object.height);
    // Undoes the transform along with the colour, line width and other settings the painter made,
    // so the next object starts from the same state.
    cairo_restore(cr);
}

}  // namespace twinspot::content
