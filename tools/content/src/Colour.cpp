/*
 * Builds, mixes and measures sRGB colours. Recolour ties the parts together: it splits a colour
 * into hue, saturation and lightness, rebuilds it with Hsl, and judges the outcome by CIE L*,
 * since HSL lightness does not match perceived lightness.
 */
#include "Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace twinspot::content {

namespace {

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// One channel of the HSL hexagon, between the low value p and the high value q. t is in turns; the
// single wrap suffices because Hsl passes a hue within 0..1 shifted by at most a third.
double HueToRgb(double p, double q, double t) {
    if (t < 0.0) {
        t += 1.0;
    }
    if (t > 1.0) {
        t -= 1.0;
    }
    if (t < 1.0 / 6.0) {
        return p + (q - p) * 6.0 * t;
    }
    if (t < 0.5) {
        return q;
    }
    if (t < 2.0 / 3.0) {
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    }
    return p;
}

void ToHsl(const Colour& c, double& h, double& s, double& l) {
    const double hi = std::max({c.r, c.g, c.b});
    const double lo = std::min({c.r, c.g, c.b});
    l = (hi + lo) / 2.0;
    h = 0.0;
    s = 0.0;
    // Greys have no hue, and going on would divide by zero.
    if (hi - lo < 1e-9) {
        return;
    }
    const double d = hi - lo;
    s = l > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
    if (hi == c.r) {
        // The added 6 keeps the hue from going negative: red 1, green 0, blue 0.5 gives 5.5, or
        // 330 degrees.
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
    } else if (hi == c.g) {
        h = (c.b - c.r) / d + 2.0;
    } else {
        h = (c.r - c.g) / d + 4.0;
    }
    h *= 60.0;
}

}  // namespace

// Needs six digits: "#3366CC" gives 0.2, 0.4, 0.8. stoul throws when the text does not start with
// a number.
Colour Colour::Hex(std::string_view hex, double alpha) {
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    const auto value = std::stoul(std::string(hex), nullptr, 16);
    return {static_cast<double>((value >> 16U) & 0xFFU) / 255.0, static_cast<double>((value >> 8U) & 0xFFU) / 255.0,
            static_cast<double>(value & 0xFFU) / 255.0, alpha};
}

Colour Colour::Hsl(double hue, double saturation, double lightness, double alpha) {
    // The second fmod brings negative hues into range: -30 becomes 330.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 360.0;
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double l = std::clamp(lightness, 0.0, 1.0);
    if (s <= 0.0) {
        return {l, l, l, alpha};
    }
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return {HueToRgb(p, q, h + 1.0 / 3.0), HueToRgb(p, q, h), HueToRgb(p, q, h - 1.0 / 3.0), alpha};
}

// Moves the given share of the way to the target: 0.8 shaded by -0.25 gives 0.6. Alpha is kept.
Colour Colour::Shade(double amount) const {
    const double target = amount >= 0.0 ? 1.0 : 0.0;
    const double t = std::abs(amount);
    return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

Colour Colour::Mix(const Colour& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Colour Colour::WithAlpha(double alpha) const { return {r, g, b, alpha}; }

double Colour::Lightness() const {
    const double y = 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
    // The two pieces meet at L* 8.
    return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

double Colour::Hue() const {
    double h = 0.0;
    double s = 0.0;
    double l = 0.0;
    ToHsl(*this, h, s, l);
    return h;
}

Colour Recolour(const Colour& colour, double hueTurn, double minLightnessStep) {
    double h = 0.0;
    double s = 0.0;
    double l = 0.0;
    ToHsl(colour, h, s, l);
    // The floor gives greys a visible hue too.
    const double saturation = std::max(s, 0.55);
    const double base = colour.Lightness();
    // Go darker when the colour is light and lighter when it is dark, so the step always fits.
    const double direction = base > 55.0 ? -1.0 : 1.0;
    Colour result = colour;
    for (int step = 1; step <= 40; ++step) {
        const double lightness = std::clamp(l + direction * 0.025 * step, 0.05, 0.95);
        result = Colour::Hsl(h + hueTurn, saturation, lightness, colour.a);
        // The new hue alone shifts L*, so the first try may already do. If none of the 40 does,
        // the last is returned.
        if (std::abs(result.Lightness() - base) >= minLightnessStep) {
            break;
        }
    }
    return result;
}

}  // namespace twinspot::content
