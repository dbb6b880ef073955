/*
 * Measures how visible the differences between two images are and turns the figures into a
 * difficulty score. For one area, the pixels inside it are compared in CIE L*a*b*, and those that
 * moved far enough feed the size, the mean steps and the count of taps credited elsewhere. Clutter
 * comes from luma steps in the first image alone. PixelView hides the channel order, so a packed
 * RGB image and a cairo surface can be compared directly. Nothing is kept between calls except a
 * constant lookup table.
 */
#include "ChangeMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Luma.h"

namespace twinspot::content {

namespace {

// Around an area, the clutter is measured this far out (image pixels): what the eye scans while
// looking for the change.
constexpr double CLUTTER_REACH = 40.0;
// A luma step to the right or downward neighbour that makes a pixel busy.
constexpr int BUSY_STEP = 24;

// The difficulty's scales: sizes from the smallest allowed to plainly large, lightness steps from the
// least allowed to stark, clutter from a plain backdrop to a busy one.
constexpr double EASY_DIAMETER = 200.0;
// Equals MIN_CHANGE_DIAMETER, just as HARD_LIGHTNESS equals MIN_LIGHTNESS_STEP, so a difference at
// the allowed minimum gets the full score for that part.
constexpr double HARD_DIAMETER = 72.0;
constexpr double EASY_LIGHTNESS = 60.0;
constexpr double HARD_LIGHTNESS = 24.0;
constexpr double BUSY_CLUTTER = 0.3;
// The three weights add up to 1, which keeps a difference's score within 0..1.
constexpr double SIZE_WEIGHT = 0.45;
constexpr double CONTRAST_WEIGHT = 0.3;
constexpr double CLUTTER_WEIGHT = 0.25;

// sRGB to linear light for the 256 channel values. The table is built on the first call, which C++
// guards against concurrent threads, and spares a pow per channel and pixel.
const std::array<double, 256>& LinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The cube root is replaced by a straight line near black; both pieces give 6/29 at EPSILON, so
// there is no jump.
double LabF(double t) {
    constexpr double EPSILON = 216.0 / 24389.0;
    constexpr double KAPPA = 24389.0 / 27.0;
    return t > EPSILON ? std::cbrt(t) : (KAPPA * t + 16.0) / 116.0;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A cheap filter ahead of the Lab conversion. Each pixel is read through its own view's offsets,
// since the two layouts may differ.
bool Touched(const std::uint8_t* a, const std::uint8_t* b, const PixelView& va, const PixelView& vb) {
    return std::abs(a[va.red] - b[vb.red]) > 3 || std::abs(a[va.green] - b[vb.green]) > 3 ||
           std::abs(a[va.blue] - b[vb.blue]) > 3;
}

int LumaAt(const PixelView& v, int x, int y) {
    const std::uint8_t* p = v.At(x, y);
    return Luma(p[v.red], p[v.green], p[v.blue]);
}

double ClutterAround(const RotatedRect& area, const PixelView& image) {
    const RotatedRect around = area.Grown(CLUTTER_REACH);
    const auto b = around.Bounds();
    int busy = 0;
    int seen = 0;
    // Every second pixel each way is plenty for a share.
    for (int y = std::max(0, static_cast<int>(b[1])); y < std::min(image.height - 1, static_cast<int>(std::ceil(b[3]))); y += 2) {
        // Stops one pixel short of the right edge, as the outer loop does at the bottom, because
        // the step reads the neighbours at x + 1 and y + 1.
        for (int x = std::max(0, static_cast<int>(b[0])); x < std::min(image.width - 1, static_cast<int>(std::ceil(b[2]))); x += 2) {
            if (!around.Contains({x + 0.5, y + 0.5})) {
                continue;
            }
            const int here = LumaAt(image, x, y);
            const int step = std::max(std::abs(here - LumaAt(image, x + 1, y)), std::abs(here - LumaAt(image, x, y + 1)));
            busy += step >= BUSY_STEP ? 1 : 0;
            ++seen;
        }
    }
    // An area wholly off the image yields no samples; 0 avoids dividing by zero.
    return seen == 0 ? 0.0 : static_cast<double>(busy) / seen;
}

}  // namespace

// The view only points into the image, which must outlive it and keep its pixel buffer.
PixelView PixelView::Of(const RgbImage& image) {
    return {image.pixels.data(), image.width, image.height, image.width * 3, 3, 0, 1, 2};
}

// The stride is passed in because cairo may pad its rows beyond width * 4.
PixelView PixelView::OfArgb(const unsigned char* data, int width, int height, int stride) {
    return {data, width, height, stride, 4, 2, 1, 0};
}

Lab LabOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto& linear = LinearTable();
    const double lr = linear[r];
    const double lg = linear[g];
    const double lb = linear[b];
    // Dividing x and z by the D65 white point brings white to 1 on each axis, so greys end up with
    // a and b near 0.
    const double x = (0.4124564 * lr + 0.3575761 * lg + 0.1804375 * lb) / 0.95047;
    const double y = 0.2126729 * lr + 0.7151522 * lg + 0.0721750 * lb;
    const double z = (0.0193339 * lr + 0.1191920 * lg + 0.9503041 * lb) / 1.08883;
    const double fx = LabF(x);
    const double fy = LabF(y);
    const double fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Turns the point into the area's own axes, then measures how far it sticks out past each half
// side. For an unturned 40 by 20 area, a point 23 right and 14 down of the centre gives 3 and 4,
// so the distance is 5.
double DistanceToArea(const RotatedRect& area, Vec2 point) {
    const double dx = point.x - area.centre.x;
    const double dy = point.y - area.centre.y;
    const double c = std::cos(area.angle);
    const double s = std::sin(area.angle);
    const double u = std::abs(dx * c + dy * s) - area.width / 2.0;
    const double v = std::abs(-dx * s + dy * c) - area.height / 2.0;
    return std::hypot(std::max(u, 0.0), std::max(v, 0.0));
}

// Reach is judged from the area's edge but the winner by its centre. A tap 180 right of the centre
// of a 400 wide area lies inside it, yet a 40 wide area centred at 250 takes it: its edge is 50
// away and its centre only 70.
int CreditedArea(const std::vector<RotatedRect>& areas, Vec2 tap, double touchRadius) {
    int best = -1;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (DistanceToArea(areas[i], tap) > touchRadius) {
            continue;
        }
        const double d = std::hypot(tap.x - areas[i].centre.x, tap.y - areas[i].centre.y);
        // On equal distances the earlier area wins.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// which must be a valid index into areas. Centres are appended to touched, which is not cleared
// first.
ChangeMeasure MeasureChange(const std::vector<RotatedRect>& areas, std::size_t which, const PixelView& first,
                            const PixelView& second, double playScale, std::vector<Vec2>* touched) {
    ChangeMeasure m;
    const RotatedRect& area = areas[which];
    const int w = std::min(first.width, second.width);
    const int h = std::min(first.height, second.height);
    const auto b = area.Bounds();
    // Only the areas the touch circle can reach from inside this one take part in the hit rule.
    std::vector<RotatedRect> reachable;
    // The position of the measured area within reachable, which differs from which once an earlier
    // area is left out. The order is kept, so ties fall as they would in the full list.
    int self = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (i == which) {
            self = static_cast<int>(reachable.size());
            reachable.push_back(areas[i]);
        } else if (areas[i].Overlaps(area, HIT_TOUCH_RADIUS)) {
            reachable.push_back(areas[i]);
        }
    }
    double lightness = 0.0;
    double distance = 0.0;
    for (int y = std::max(0, static_cast<int>(b[1])); y < std::min(h, static_cast<int>(std::ceil(b[3]))); ++y) {
        for (int x = std::max(0, static_cast<int>(b[0])); x < std::min(w, static_cast<int>(std::ceil(b[2]))); ++x) {
            const std::uint8_t* p = first.At(x, y);
            const std::uint8_t* q = second.At(x, y);
            const Vec2 centre{x + 0.5, y + 0.5};
            if (!Touched(p, q, first, second) || !area.Contains(centre)) {
                continue;
            }
            // Recorded before the colour distance test, which is what makes touched the wider set.
            if (touched != nullptr) {
                touched->push_back(centre);
            }
            const Lab l1 = LabOf(p[first.red], p[first.green], p[first.blue]);
            const Lab l2 = LabOf(q[second.red], q[second.green], q[second.blue]);
            const double dl = std::abs(l1.l - l2.l);
            const double de = std::sqrt(dl * dl + (l1.a - l2.a) * (l1.a - l2.a) + (l1.b - l2.b) * (l1.b - l2.b));
            if (de < CHANGED_DELTA_E) {
                continue;
            }
            ++m.changedPixels;
            lightness += dl;
            distance += de;
            // With no other area in reach the tap can only be this one's, so the hit rule is
            // skipped.
            if (reachable.size() > 1 && CreditedArea(reachable, centre) != self) {
                ++m.creditedElsewhere;
            }
        }
    }
    if (m.changedPixels > 0) {
        m.lightnessStep = lightness / m.changedPixels;
        m.deltaE = distance / m.changedPixels;
    }
    // Solves the disc area formula for the diameter: 7854 pixels give about 100, or 50 at a
    // playScale of 0.5.
    m.diameter = 2.0 * std::sqrt(m.changedPixels / std::numbers::pi) * playScale;
    m.clutter = ClutterAround(area, first);
    return m;
}

// Results are in the order of areas.
std::vector<ChangeMeasure> MeasureChanges(const std::vector<RotatedRect>& areas, const PixelView& first,
                                          const PixelView& second, double playScale) {
    std::vector<ChangeMeasure> measures;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        measures.push_back(MeasureChange(areas, i, first, second, playScale));
    }
    return measures;
}

double PictureDifficulty(const std::vector<ChangeMeasure>& measures) {
    if (measures.empty()) {
        return 0.0;
    }
    double total = 0.0;
    for (const auto& m : measures) {
        const double size = Clamp01((EASY_DIAMETER - m.diameter) / (EASY_DIAMETER - HARD_DIAMETER));
        const double contrast = Clamp01((EASY_LIGHTNESS - m.lightnessStep) / (EASY_LIGHTNESS - HARD_LIGHTNESS));
        const double clutter = Clamp01(m.clutter / BUSY_CLUTTER);
        total += SIZE_WEIGHT * size + CONTRAST_WEIGHT * contrast + CLUTTER_WEIGHT * clutter;
    }
    // Scaling by 1000 and dividing by 10 after rounding gives a percentage with one decimal.
    return std::round(1000.0 * total / static_cast<double>(measures.size())) / 10.0;
}

}  // namespace twinspot::content
