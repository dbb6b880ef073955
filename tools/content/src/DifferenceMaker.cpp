/*
 * Builds a picture pair by trial and error, one slot per requested difference. For each attempt
 * Propose picks a random change, AreaOf and KeepInside give it an area, and the cheap geometric
 * tests run before anything is drawn. The trial scene is then rendered inside a clip and judged by
 * Verify and Plain against the second image as it stands so far. Accepting a trial updates the
 * scenes, the canvas and the bookkeeping together, because object indices must mean the same
 * object in both scenes and in the used flags.
 */
#include "DifferenceMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ChangeMeasure.h"
#include "Luma.h"
#include "ObjectPainter.h"
#include "PlaySize.h"

namespace twinspot::content {

namespace {

// Channel step above which a pixel counts as changed at all (exact renders have no noise).
constexpr int CHANGED_CHANNEL_STEP = 3;
// Extra pixels of anti-aliasing and outline allowed around a changed object.
constexpr double AREA_MARGIN = 5.0;
// Distance kept between two areas.
constexpr double AREA_GAP = 12.0;
// The clip reaches this far beyond the area on each side, so that Verify also sees pixels that
// change outside the area.
constexpr int CLIP_MARGIN = 24;
// Each rejection uses up an attempt, including a proposal that Propose gives up before drawing.
constexpr int ATTEMPTS_PER_DIFFERENCE = 240;
// Largest object side a normal picture changes, as a fraction of the image's shorter side.
constexpr double MAX_NORMAL_OBJECT = 0.3;
// Shortest move of a moved object, as a fraction of the smallest area's side.
constexpr double MIN_MOVE_OF_AREA = 0.35;
// Most pixels one difference of a normal picture may clearly change, as a fraction of the image: a moved
// house or planet would otherwise be found at a glance next to differences fifty times smaller.
constexpr double MAX_NORMAL_VISIBLE_FRACTION = 0.025;
// Room kept above the checks' limits on the exact drawing, so that compression (soft edges, halved
// colour resolution) cannot take a change below them.
constexpr double LIGHTNESS_ROOM = 4.0;
constexpr double REPLAY_ROOM = 2.0;

// Weights are relative to their table's total and need not add up to one.
struct Weighted {
    DifferenceKind kind;
    double weight;
};

// The weights add up to 6.2, so a recolouring is drawn with a chance of 1.3 / 6.2, about 21
// percent.
constexpr Weighted NORMAL_KINDS[] = {{DifferenceKind::Removed, 1.0}, {DifferenceKind::Added, 0.8}, {DifferenceKind::Recoloured, 1.3}, {DifferenceKind::Resized, 0.8}, {DifferenceKind::Mirrored, 0.6}, {DifferenceKind::Moved, 0.6}, {DifferenceKind::DetailChanged, 1.1}};
// Kinds absent from this table (mirrored, moved, detail changed) are never proposed for easy
// pictures.
constexpr Weighted EASY_KINDS[] = {{DifferenceKind::Removed, 1.2},
                                   {DifferenceKind::Added, 0.8},
                                   {DifferenceKind::Recoloured, 1.2},
                                   {DifferenceKind::Resized, 0.6}};

// Draws a number below the total and walks the table, taking off each weight until the rest falls
// inside one. With the normal table a pick of 2.0 leaves 1.0 after Removed and 0.2 after Added,
// which is below 1.3, so Recoloured is returned.
template <std::size_t N>
DifferenceKind PickKind(const Weighted (&kinds)[N], Random& random) {
    double total = 0.0;
    for (const auto& k : kinds) {
        total += k.weight;
    }
    double pick = random.Uniform(0.0, total);
    for (const auto& k : kinds) {
        if (pick < k.weight) {
            return k.kind;
        }
        pick -= k.weight;
    }
    // Reached only when rounding in the subtractions leaves a rest that is not below the last
    // weight.
    return kinds[0].kind;
}

int LumaOf(std::uint32_t argb) {
    return Luma(static_cast<int>((argb >> 16U) & 0xFFU), static_cast<int>((argb >> 8U) & 0xFFU),
                static_cast<int>(argb & 0xFFU));
}

// Compares blue, green and red at shifts 0, 8 and 16 and takes the largest step; the top byte is
// ignored.
int MaxChannelStep(std::uint32_t a, std::uint32_t b) {
    int step = 0;
    for (unsigned shift : {0U, 8U, 16U}) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFFU) - static_cast<int>((b >> shift) & 0xFFU));
        step = std::max(step, d);
    }
    return step;
}

// Copies the four bytes instead of casting the pointer, which avoids alignment and aliasing
// trouble. The stride is in bytes and may be larger than four times the width.
std::uint32_t PixelAt(const unsigned char* data, int stride, int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x) * 4U,
                4U);
    return value;
}

// The two kinds in which an object is present in only one image; ReadsAsMove pairs them up.
bool WholeObject(DifferenceKind kind) { return kind == DifferenceKind::Removed || kind == DifferenceKind::Added; }

}  // namespace

// The composer is kept by reference, so it must outlive this object; the rules are copied.
DifferenceMaker::DifferenceMaker(const SceneComposer& composer, DifferenceRules rules)
    : _composer(composer), _rules(rules) {}

// Makes one random proposal without touching either scene. An empty result means only that this
// draw was unsuitable, and Make simply tries again.
std::optional<DifferenceMaker::Candidate> DifferenceMaker::Propose(const Scene& first, const Scene& second,
                                                                   const std::vector<bool>& used,
                                                                   const std::vector<int>& kindsMade,
                                                                   Random& random) const {
    const DifferenceKind kind = _rules.easy ? PickKind(EASY_KINDS, random) : PickKind(NORMAL_KINDS, random);
    // No kind of change takes more than about a third of a picture, so that a picture asks for
    // different ways of looking.
    const int cap = std::max(2, (_rules.count + 2) / 3);
    // For 5 differences the cap is (5 + 2) / 3 = 2, and for 7 it is 3. The lower bound of 2
    // applies to smaller counts.
    if (kindsMade[static_cast<std::size_t>(kind)] >= cap) {
        return std::nullopt;
    }
    Candidate c;
    c.kind = kind;
    if (kind == DifferenceKind::Added) {
        auto added = _composer.NewObject(random, second.objects);
        if (!added) {
            return std::nullopt;
        }
        // With a smallest area side of 100, the shorter side of a new object must be at least 55
        // in an easy picture and 35 in a normal one.
        if (std::min(added->width, added->height) < _rules.minAreaSide * (_rules.easy ? 0.55 : 0.35) ||
            (!_rules.easy && std::max(added->width, added->height) > MAX_NORMAL_OBJECT * std::min(first.width, first.height))) {
            return std::nullopt;
        }
        c.inserted = true;
        c.after = *added;
        // The first scene gets the same object, but invisible. Both object lists therefore stay
        // equally long, and one index serves both.
        c.before = *added;
        c.before.visible = false;
        // Finds the place behind all objects of equal or smaller depth, which needs the list to be
        // sorted by rising depth. Inserting there keeps that order.
        const auto at = std::upper_bound(second.objects.begin(), second.objects.end(), added->depth,
                                         [](double depth, const SceneObject& o) { return depth < o.depth; });
        c.index = static_cast<std::size_t>(at - second.objects.begin());
        return c;
    }
    // Random.Int below would otherwise be asked for a range that ends at -1.
    if (first.objects.empty()) {
        return std::nullopt;
    }
    c.index = static_cast<std::size_t>(random.Int(0, static_cast<int>(first.objects.size()) - 1));
    // An object takes part in one difference at most, since a second change would blur what the
    // first one was.
    if (used[c.index] || !first.objects[c.index].visible) {
        return std::nullopt;
    }
    c.before = first.objects[c.index];
    const double minObject = _rules.minAreaSide * (_rules.easy ? 0.55 : 0.4);
    if (std::min(c.before.width, c.before.height) < minObject || Occlusion(first.objects, c.index) > 0.3) {
        return std::nullopt;
    }
    // In normal pictures the very largest objects (a house, a tree) would make one difference far easier
    // than the others, so changes keep to objects of moderate size.
    const double shortSide = std::min(first.width, first.height);
    // In an image of 1200 by 800 pixels this refuses objects with a side above 0.3 * 800 = 240.
    if (!_rules.easy && std::max(c.before.width, c.before.height) > MAX_NORMAL_OBJECT * shortSide) {
        return std::nullopt;
    }
    c.after = c.before;
    SceneObject& a = c.after;
    switch (kind) {
        case DifferenceKind::Removed:
            a.visible = false;
            break;
        case DifferenceKind::Recoloured:
            // White and sky objects look wrong in other colours; they change in other ways.
            if (a.kind == ObjectKind::Cloud || a.kind == ObjectKind::Sun || a.kind == ObjectKind::Moon ||
                a.kind == ObjectKind::Snowman) {
                return std::nullopt;
            }
            a.primary = Recolour(a.primary, random.Uniform(100.0, 260.0), _rules.easy ? 38.0 : 32.0);
            break;
        case DifferenceKind::Resized: {
            // The factor stays clear of 1, so the size changes by at least 28 percent when
            // shrinking and 30 percent when growing.
            const double factor = random.Chance(0.5) ? random.Uniform(1.3, 1.45) : random.Uniform(0.6, 0.72);
            // Shifts the centre along the object's own vertical axis so that its bottom edge stays
            // in place. For height 100 and factor 1.4, dv is -20: the centre rises by 20, the half
            // height grows from 50 to 70, and the bottom remains 50 below the old centre.
            const double dv = (a.height - a.height * factor) / 2.0;
            a.width *= factor;
            a.height *= factor;
            a.centre.x += -std::sin(a.angle) * dv;
            a.centre.y += std::cos(a.angle) * dv;
            break;
        }
        case DifferenceKind::Mirrored:
            // Mirroring a kind marked as symmetric would give the player nothing to find.
            if (InfoOf(a.kind).symmetric) {
                return std::nullopt;
            }
            a.mirrored = !a.mirrored;
            break;
        case DifferenceKind::Moved: {
            // At least most of its width and never less than a third of the smallest area, so that a
            // small object's move reads as a move, not as a blur.
            const double distance = std::max(random.Uniform(0.7, 1.0) * a.width, MIN_MOVE_OF_AREA * _rules.minAreaSide);
            // The object slides left or right along its own width axis, so a tilted object moves
            // along its tilt and not straight across the image.
            const double du = (random.Chance(0.5) ? 1.0 : -1.0) * distance;
            a.centre.x += std::cos(a.angle) * du;
            a.centre.y += std::sin(a.angle) * du;
            break;
        }
        case DifferenceKind::DetailChanged:
            // Swaps 0 and 1, the two values this change expects in detail.
            a.detail = 1 - a.detail;
            break;
        case DifferenceKind::Added:
            break;
    }
    return c;
}

// Finds the smallest rectangle, tilted like the object before the change, that holds its box
// before and after, and then adds the margin. The range starts as the old box in the object's own
// axes and is widened by each new corner.
RotatedRect DifferenceMaker::AreaOf(const Candidate& candidate) const {
    const SceneObject& b = candidate.before;
    const double c = std::cos(b.angle);
    const double s = std::sin(b.angle);
    double low[2] = {-b.width / 2.0, -b.height / 2.0};
    double high[2] = {b.width / 2.0, b.height / 2.0};
    for (const auto& corner : candidate.after.Box().Corners()) {
        const double dx = corner.x - b.centre.x;
        const double dy = corner.y - b.centre.y;
        // Turns the offset from the old centre back by the object's angle, giving its position
        // along the width (u) and the height (v).
        const double u = dx * c + dy * s;
        const double v = -dx * s + dy * c;
        low[0] = std::min(low[0], u);
        low[1] = std::min(low[1], v);
        high[0] = std::max(high[0], u);
        high[1] = std::max(high[1], v);
    }
    // For an object 100 wide that moves 80 along its width, u runs from -50 to 130. The middle is
    // then at 40, and the width is 180 plus 10 for the two margins.
    const double uc = (low[0] + high[0]) / 2.0;
    const double vc = (low[1] + high[1]) / 2.0;
    RotatedRect area{{b.centre.x + uc * c - vc * s, b.centre.y + uc * s + vc * c},
                     high[0] - low[0] + 2.0 * AREA_MARGIN,
                     high[1] - low[1] + 2.0 * AREA_MARGIN,
                     b.angle};
    // Small areas grow evenly about their centre: a width of 60 becomes 100 by gaining 20 on each
    // side when the smallest side is 100.
    area.width = std::max(area.width, _rules.minAreaSide);
    area.height = std::max(area.height, _rules.minAreaSide);
    return area;
}

RotatedRect DifferenceMaker::KeepInside(RotatedRect area, const Candidate& candidate, const Scene& scene) const {
    // A small object near the edge gets its padded area pushed back into the image, as long as the area
    // still covers the object before and after the change.
    const auto b = area.Bounds();
    const double margin = 3.0;
    // Bounds are left, top, right and bottom. A left bound of -7 moves the area 3 - (-7) = 10 to
    // the right; bounds already inside the margin add nothing.
    area.centre.x += std::max(0.0, margin - b[0]) - std::max(0.0, b[2] - (scene.width - margin));
    area.centre.y += std::max(0.0, margin - b[1]) - std::max(0.0, b[3] - (scene.height - margin));
    // The half pixel absorbs rounding, so that a corner lying exactly on the edge still counts as
    // covered.
    const RotatedRect cover = area.Grown(0.5);
    for (const SceneObject* o : {&candidate.before, &candidate.after}) {
        for (const auto& corner : o->Box().Corners()) {
            if (!cover.Contains(corner)) {
                // Make recognises this rejection by a width that is not above zero.
                return {};
            }
        }
    }
    return area;
}

bool DifferenceMaker::Fits(const RotatedRect& area, const Scene& scene, const std::vector<Accepted>& accepted) const {
    const auto bounds = area.Bounds();
    // This limit is one pixel looser than the margin in KeepInside, so an area that was just
    // pushed back does not fail here through rounding.
    if (bounds[0] < 2.0 || bounds[1] < 2.0 || bounds[2] > scene.width - 2.0 || bounds[3] > scene.height - 2.0) {
        return false;
    }
    return std::none_of(accepted.begin(), accepted.end(),
                        [&](const Accepted& a) { return a.difference.area.Overlaps(area, AREA_GAP); });
}

bool DifferenceMaker::ReadsAsMove(const Candidate& candidate, const RotatedRect& area,
                                  const std::vector<Accepted>& accepted) const {
    if (!WholeObject(candidate.kind)) {
        return false;
    }
    // Dividing by the play scale turns reference units into image pixels: at 0.6875 units per
    // pixel, one unit is about 1.45 pixels.
    const double reach = 2.0 * TOUCH_DIAMETER / _rules.playScale;
    return std::any_of(accepted.begin(), accepted.end(), [&](const Accepted& a) {
        // Only a removal next to an addition matters. Two removals, or two additions, of the same
        // kind of object cannot look like one object that moved.
        return WholeObject(a.difference.kind) && a.difference.kind != candidate.kind &&
               a.difference.object == candidate.before.kind && a.difference.area.Overlaps(area, reach);
    });
}

bool DifferenceMaker::Plain(const Canvas& reference, const Canvas& changed, const RotatedRect& area,
                            const std::vector<Accepted>& accepted, std::vector<Vec2>& touched) const {
    std::vector<RotatedRect> areas;
    for (const Accepted& a : accepted) {
        areas.push_back(a.difference.area);
    }
    // The new area goes last, so that its index is the size minus one in the call below.
    areas.push_back(area);
    // Make passes the same vector for each attempt, so pixels of a rejected trial must go first.
    touched.clear();
    const auto view = [](const Canvas& c) { return PixelView::OfArgb(c.Data(), c.Width(), c.Height(), c.Stride()); };
    const ChangeMeasure m =
        MeasureChange(areas, areas.size() - 1, view(reference), view(changed), _rules.playScale, &touched);
    if (m.lightnessStep < MIN_LIGHTNESS_STEP + LIGHTNESS_ROOM) {
        return false;
    }
    // A tap at p belongs to `own` when the other area is out of the touch circle's reach or its centre
    // lies clearly farther (both with room).
    const auto creditedTo = [](const RotatedRect& own, const RotatedRect& other, Vec2 p) {
        if (DistanceToArea(other, p) > HIT_TOUCH_RADIUS + REPLAY_ROOM) {
            return true;
        }
        const double mine = std::hypot(p.x - own.centre.x, p.y - own.centre.y);
        // With distances of 40 to its own centre and 41 to the other, p fails, because 41 is not
        // above 40 + 2.
        return std::hypot(p.x - other.centre.x, p.y - other.centre.y) > mine + REPLAY_ROOM;
    };
    for (const Accepted& a : accepted) {
        const RotatedRect& other = a.difference.area;
        // An area beyond this reach cannot compete for the same taps, so its pixels need no test.
        if (!other.Overlaps(area, HIT_TOUCH_RADIUS + REPLAY_ROOM)) {
            continue;
        }
        for (const Vec2& p : touched) {
            if (!creditedTo(area, other, p)) {
                return false;
            }
        }
        // The test runs both ways, because a new area can also take taps away from a difference
        // that was accepted earlier.
        for (const Vec2& p : a.touched) {
            if (!creditedTo(other, area, p)) {
                return false;
            }
        }
    }
    return true;
}

// Rejects the change at the first altered pixel outside the area, and otherwise decides by the
// number of clearly changed pixels. The reference is the second image with the differences
// accepted so far, so only the new change shows up.
bool DifferenceMaker::Verify(const Canvas& reference, const Canvas& changed, const int* clip, const RotatedRect& area,
                             int& visiblePixels) const {
    const RotatedRect tolerant = area.Grown(1.0);
    const unsigned char* referenceData = reference.Data();
    const unsigned char* changedData = changed.Data();
    const int stride = reference.Stride();
    visiblePixels = 0;
    for (int y = clip[1]; y < clip[1] + clip[3]; ++y) {
        for (int x = clip[0]; x < clip[0] + clip[2]; ++x) {
            const std::uint32_t a = PixelAt(referenceData, stride, x, y);
            const std::uint32_t b = PixelAt(changedData, stride, x, y);
            if (a == b || MaxChannelStep(a, b) <= CHANGED_CHANNEL_STEP) {
                continue;
            }
            // Tests the pixel's centre against an area grown by one pixel.
            if (!tolerant.Contains({x + 0.5, y + 0.5})) {
                return false;
            }
            // A pixel may change in colour and hardly in luma; it must still lie inside the area,
            // but it does not count as visible.
            if (std::abs(LumaOf(a) - LumaOf(b)) >= VISIBLE_LUMA_STEP) {
                ++visiblePixels;
            }
        }
    }
    const double areaPixels = area.width * area.height;
    // For an area of 100 by 100, an easy picture needs max(2500, 2000) = 2500 pixels and a normal
    // one max(400, 500) = 500.
    const double needed = _rules.easy ? std::max(2500.0, 0.2 * areaPixels) : std::max(400.0, 0.05 * areaPixels);
    const double imagePixels = static_cast<double>(reference.Width()) * reference.Height();
    // The upper limit holds for normal pictures only: at 1200 by 800 it is 0.025 * 960000 = 24000
    // pixels.
    return visiblePixels >= needed && (_rules.easy || visiblePixels <= MAX_NORMAL_VISIBLE_FRACTION * imagePixels);
}

// Fills the slots in turn and never takes back an accepted difference, so early choices limit the
// later ones.
std::optional<PicturePair> DifferenceMaker::Make(const Scene& scene, Random& random) const {
    PicturePair pair{scene, scene, {}};
    Canvas reference(scene.width, scene.height);
    scene.Render(reference);
    Canvas current(scene.width, scene.height);
    current.CopyFrom(reference);
    // Every trial repaints its clip completely, so the scratch canvas needs no copying in between.
    Canvas scratch(scene.width, scene.height);
    std::vector<bool> used(scene.objects.size(), false);
    // One counter per kind, indexed by the enumerator's value. This relies on DetailChanged being
    // the last enumerator.
    std::vector<int> kindsMade(static_cast<std::size_t>(DifferenceKind::DetailChanged) + 1, 0);
    std::vector<Accepted> accepted;
    std::vector<Vec2> touched;
    // At most this many differences on one kind of object, so that no picture is about one thing.
    const auto perObject = static_cast<std::ptrdiff_t>(std::max(1, _rules.count / 2));

    for (int slot = 0; slot < _rules.count; ++slot) {
        bool placed = false;
        for (int attempt = 0; attempt < ATTEMPTS_PER_DIFFERENCE && !placed; ++attempt) {
            auto candidate = Propose(pair.first, pair.second, used, kindsMade, random);
            if (!candidate) {
                continue;
            }
            const auto sameObject = std::count_if(accepted.begin(), accepted.end(), [&](const Accepted& a) {
                return a.difference.object == candidate->before.kind;
            });
            const RotatedRect area = KeepInside(AreaOf(*candidate), *candidate, scene);
            // Tests that need no drawing come first, since rendering and comparing a clip costs
            // far more.
            if (sameObject >= perObject || area.width <= 0.0 || !Fits(area, scene, accepted) ||
                ReadsAsMove(*candidate, area, accepted)) {
                continue;
            }
            // Works on a copy, so a rejected trial leaves the pair as it was.
            Scene trial = pair.second;
            if (candidate->inserted) {
                trial.objects.insert(trial.objects.begin() + static_cast<std::ptrdiff_t>(candidate->index), candidate->after);
            } else {
                trial.objects[candidate->index] = candidate->after;
            }
            const auto b = area.Bounds();
            // Rounds outwards, adds the margin and cuts at the image edges. Bounds from 100.4 to
            // 210.2 give x0 = 76 and x1 = 235, stored as start 76 and width 159.
            const int x0 = std::max(0, static_cast<int>(std::floor(b[0])) - CLIP_MARGIN);
            const int y0 = std::max(0, static_cast<int>(std::floor(b[1])) - CLIP_MARGIN);
            const int x1 = std::min(scene.width, static_cast<int>(std::ceil(b[2])) + CLIP_MARGIN);
            const int y1 = std::min(scene.height, static_cast<int>(std::ceil(b[3])) + CLIP_MARGIN);
            const int clip[4] = {x0, y0, x1 - x0, y1 - y0};
            trial.Render(scratch, clip);
            int visible = 0;
            // The order matters: Plain runs only after Verify has passed, and it fills the touched
            // pixels that are stored with the accepted difference.
            if (!Verify(current, scratch, clip, area, visible) || !Plain(current, scratch, area, accepted, touched)) {
                continue;
            }
            // Brings the current canvas up to date with the trial scene, so that the next attempt
            // is compared with all accepted changes in place.
            current.CopyRegion(scratch, clip);
            pair.second = std::move(trial);
            if (candidate->inserted) {
                // The first scene and the used flags receive an entry at the same index as the
                // second scene; otherwise every later index would point to a different object.
                pair.first.objects.insert(pair.first.objects.begin() + static_cast<std::ptrdiff_t>(candidate->index),
                                          candidate->before);
                used.insert(used.begin() + static_cast<std::ptrdiff_t>(candidate->index), true);
            } else {
                used[candidate->index] = true;
            }
            const KindInfo& info = InfoOf(candidate->before.kind);
            const double aspect = area.width / area.height;
            Difference d;
            d.kind = candidate->kind;
            d.object = candidate->before.kind;
            d.area = area;
            // The limits are about reciprocal (1 / 0.7 = 1.43), so tall and wide areas are treated
            // alike. A roundish object whose area is stretched, for example by a move, gets a
            // rectangle.
            d.shape = info.roundish && aspect > 0.7 && aspect < 1.43 ? Shape::Circle : Shape::Rectangle;
            d.visiblePixels = visible;
            pair.differences.push_back(d);
            accepted.push_back({d, touched});
            ++kindsMade[static_cast<std::size_t>(d.kind)];
            placed = true;
        }
        // One slot that stays empty after all attempts discards the whole pair; a picture with
        // fewer differences is never returned.
        if (!placed) {
            return std::nullopt;
        }
    }
    return pair;
}

}  // namespace twinspot::content
