/*
 * Builds scenes by trial and draws them. Compose and NewObject ask Make for random candidates and
 * keep one only if Crowded finds little overlap with the objects already there. Render paints the
 * objects in list order and Occlusion reads that same order as front and back, so the list has to
 * stay sorted by depth.
 */
#include "Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "ObjectPainter.h"

namespace twinspot::content {

namespace {

// Boxes are min x, min y, max x, max y. Both extents are tested because two negative ones, from
// boxes apart in both directions, would multiply to a positive area.
double OverlapArea(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    const double w = std::min(a[2], b[2]) - std::max(a[0], b[0]);
    const double h = std::min(a[3], b[3]) - std::max(a[1], b[1]);
    return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

double BoxArea(const std::array<double, 4>& a) { return (a[2] - a[0]) * (a[3] - a[1]); }

}  // namespace

void Scene::Render(Canvas& canvas, const int* clip) const {
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    // The clip limits which pixels change, not what is drawn: the whole scene is replayed, so the
    // random draws match those of a full render. Restoring at the end removes the clip again.
    if (clip != nullptr) {
        cairo_rectangle(cr, clip[0], clip[1], clip[2], clip[3]);
        cairo_clip(cr);
    }
    // An opaque base, so that seams of the backdrop never let an earlier drawing show through.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // Seeded afresh on each call, so the backdrop gets the same random sequence every time.
    Random random(backdropSeed);
    theme->backdrop(cr, width, height, random);
    for (const auto& object : objects) {
        PaintObject(cr, object);
    }
    cairo_restore(cr);
}

SceneComposer::SceneComposer(const Theme& theme, int width, int height, double sizeScale)
    : _theme(theme), _width(width), _height(height), _sizeScale(sizeScale) {}

SceneObject SceneComposer::Make(Random& random, const std::vector<SceneObject>& existing) const {
    // Kinds that reached their limit in the scene drop out of the draw.
    std::vector<double> weights;
    double total = 0.0;
    for (const auto& p : _theme.placements) {
        const auto present = std::count_if(existing.begin(), existing.end(),
                                           [&](const SceneObject& o) { return o.kind == p.kind; });
        // A maxCount of 0 means no limit. Hidden objects count towards it too.
        weights.push_back(p.maxCount > 0 && present >= p.maxCount ? 0.0 : p.weight);
        total += weights.back();
    }
    double pick = random.Uniform(0.0, total);
    // Stays chosen if the loop matches nothing, as when the total is 0. The theme needs at least
    // one placement.
    const Placement* placement = &_theme.placements.back();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights 2, 0, 3 and a pick of 2.5, the first leaves 0.5, the second is passed over
        // and the third is taken.
        if (weights[i] > 0.0 && pick < weights[i]) {
            placement = &_theme.placements[i];
            break;
        }
        pick -= weights[i];
    }
    const KindInfo& info = InfoOf(placement->kind);
    const double shortSide = std::min(_width, _height);
    const double bottomFraction = random.Uniform(placement->yLow, placement->yHigh);
    double size = random.Uniform(placement->minSize, placement->maxSize) * shortSide * _sizeScale;
    if (placement->perspective) {
        // Objects lower in the image are drawn larger, as if nearer: the factor is 0.75 down to a
        // fraction of 0.4, 0.975 at 0.7 and 1.2 at the bottom edge.
        size *= 0.75 + 0.45 * std::clamp((bottomFraction - 0.4) / 0.6, 0.0, 1.0);
    }
    SceneObject o;
    o.kind = placement->kind;
    o.height = size;
    o.width = size * info.aspect * random.Uniform(0.92, 1.08);
    const double bottom = bottomFraction * _height;
    const double margin = 6.0;
    // The max keeps the range from turning inside out for an object too wide for the image, which
    // then starts at the left margin.
    o.centre.x = random.Uniform(o.width / 2.0 + margin, std::max(o.width / 2.0 + margin, _width - o.width / 2.0 - margin));
    o.centre.y = std::clamp(bottom - o.height / 2.0, o.height / 2.0 + margin, _height - o.height / 2.0 - margin);
    o.angle = random.Uniform(-placement->maxTilt, placement->maxTilt) * std::numbers::pi / 180.0;
    // A symmetric kind makes no draw here.
    o.mirrored = !info.symmetric && random.Chance(0.5);
    o.primary = random.Pick(placement->primaries);
    o.secondary = random.Pick(placement->secondaries);
    o.accent = random.Pick(placement->accents);
    o.detail = random.Chance(0.4) ? 1 : 0;
    o.seed = random.Derive();
    // The layer decides first, and within a layer the object whose bottom edge is lower comes
    // later. Layer 2 with its bottom at 720 of 960 gives 20.75.
    o.depth = placement->layer * 10.0 + (o.centre.y + o.height / 2.0) / _height;
    return o;
}

bool SceneComposer::Crowded(const SceneObject& candidate, const std::vector<SceneObject>& existing, double limit) const {
    const auto box = candidate.Box().Bounds();
    for (const auto& other : existing) {
        if (!other.visible) {
            continue;
        }
        const auto otherBox = other.Box().Bounds();
        const double shared = OverlapArea(box, otherBox);
        // Measured against the smaller box, so a small object cannot vanish behind a large one.
        // With limit 0.3 and areas 1000 and 4000, more than 300 shared is too much.
        if (shared > limit * std::min(BoxArea(box), BoxArea(otherBox))) {
            return true;
        }
    }
    return false;
}

Scene SceneComposer::Compose(Random& random, int objectCount) const {
    Scene scene;
    scene.theme = &_theme;
    scene.width = _width;
    scene.height = _height;
    scene.backdropSeed = random.Derive();
    // Gives up after 12 tries per wanted object, so 10 objects get 120 tries and a full scene may
    // end up with fewer.
    for (int attempt = 0; attempt < objectCount * 12 && static_cast<int>(scene.objects.size()) < objectCount; ++attempt) {
        SceneObject o = Make(random, scene.objects);
        if (!Crowded(o, scene.objects, 0.3)) {
            scene.objects.push_back(o);
        }
    }
    // Sorted once placing is done, as Crowded does not depend on order. Equal depths keep the
    // order in which they were placed.
    std::stable_sort(scene.objects.begin(), scene.objects.end(),
                     [](const SceneObject& a, const SceneObject& b) { return a.depth < b.depth; });
    return scene;
}

// Allows less overlap than Compose, 0.12 against 0.3, and returns nothing after 40 failed tries.
// The object is not added to the list; whoever inserts it must respect the depth order.
std::optional<SceneObject> SceneComposer::NewObject(Random& random, const std::vector<SceneObject>& existing) const {
    for (int attempt = 0; attempt < 40; ++attempt) {
        SceneObject o = Make(random, existing);
        if (!Crowded(o, existing, 0.12)) {
            return o;
        }
    }
    return std::nullopt;
}

double Occlusion(const std::vector<SceneObject>& objects, std::size_t index) {
    const auto box = objects[index].Box().Bounds();
    double covered = 0.0;
    for (std::size_t i = index + 1; i < objects.size(); ++i) {
        if (objects[i].visible) {
            covered += OverlapArea(box, objects[i].Box().Bounds());
        }
    }
    // Areas where several covering boxes overlap are counted more than once, so the sum can exceed
    // the box and is capped at 1.
    return std::min(1.0, covered / BoxArea(box));
}

}  // namespace twinspot::content
