#pragma once

#include <cstdint>
#include <vector>

#include "RgbImage.h"
#include "RotatedRect.h"

namespace twinspot::content {

// A read-only view of 8-bit pixels: packed RGB rows or cairo's ARGB32 (B, G, R, A in memory).
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int bytesPerPixel = 3;
    int red = 0;
    int green = 1;
    int blue = 2;

    static PixelView Of(const RgbImage& image);
    static PixelView OfArgb(const unsigned char* data, int width, int height, int stride);
    const std::uint8_t* At(int x, int y) const {
        return data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
    }
};

// A pixel counts as changed when its colour moves by at least this CIE 1976 distance: less is either
// compression noise or a change seen only by looking very closely.
constexpr double CHANGED_DELTA_E = 20.0;
// The radius of the hit test's touch circle, in image pixels (the gameplay screen's value).
constexpr double HIT_TOUCH_RADIUS = 100.0;

// The aims for every difference: changed pixels covering at least a disc of this diameter at play size
// (reference units: 5 mm on a 6-inch phone), stepping by at least this much lightness on average, so
// that players without colour vision see them too.
constexpr double MIN_CHANGE_DIAMETER = 72.0;
constexpr double MIN_LIGHTNESS_STEP = 24.0;

// What a player gets to see of one difference, measured on the two images.
struct ChangeMeasure {
    // Pixels inside the area whose colour changes by CHANGED_DELTA_E or more.
    int changedPixels = 0;
    // The diameter of a disc of the changed pixels' area, in reference units at play size.
    double diameter = 0.0;
    // Mean CIE L* step and mean CIE 1976 colour distance over the changed pixels.
    double lightnessStep = 0.0;
    double deltaE = 0.0;
    // Changed pixels where a tap is credited to another difference by the hit rule (nearest centre
    // among the areas the touch circle reaches).
    int creditedElsewhere = 0;
    // Share of busy pixels (a clear luma edge) in the first image around the area, 0..1.
    double clutter = 0.0;
};

// Measures every area (image pixels, y down) on the pair; playScale is reference units per image pixel.
std::vector<ChangeMeasure> MeasureChanges(const std::vector<RotatedRect>& areas, const PixelView& first,
                                          const PixelView& second, double playScale);

// Measures the area areas[which] alone (the others take part in the hit rule). When touched is given it
// receives the centre of every pixel inside the area that the drawing changed at all (a channel step
// above 3), a superset of the changed pixels for checks that must hold before compression.
ChangeMeasure MeasureChange(const std::vector<RotatedRect>& areas, std::size_t which, const PixelView& first,
                            const PixelView& second, double playScale, std::vector<Vec2>* touched = nullptr);

// The hit rule's verdict for a tap at an image pixel: the index of the area credited, or -1 for a miss.
int CreditedArea(const std::vector<RotatedRect>& areas, Vec2 tap, double touchRadius = HIT_TOUCH_RADIUS);

// Distance from a point to a turned rectangle (0 inside).
double DistanceToArea(const RotatedRect& area, Vec2 point);

// CIE L*a*b* of an 8-bit sRGB colour (D65).
struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};
Lab LabOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// A picture's difficulty, 0 (plain) to 100 (hard), from its differences' sizes, contrast and the clutter
// around them.
double PictureDifficulty(const std::vector<ChangeMeasure>& measures);

}  // namespace twinspot::content
