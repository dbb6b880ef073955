#pragma once

#include <string_view>

namespace twinspot::content {

// An sRGB colour with components in 0..1.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    static Colour Hex(std::string_view hex, double alpha = 1.0);
    // Hue in degrees, saturation and lightness in 0..1.
    static Colour Hsl(double hue, double saturation, double lightness, double alpha = 1.0);

    // Mixes towards white (amount > 0) or black (amount < 0); amount in -1..1.
    Colour Shade(double amount) const;
    Colour Mix(const Colour& other, double t) const;
    Colour WithAlpha(double alpha) const;
    // CIE L* lightness, 0 (black) to 100 (white): what a colour-blind player still tells apart.
    double Lightness() const;
    double Hue() const;
};

// A recoloured version of the colour: another hue and a lightness at least minLightnessStep away.
Colour Recolour(const Colour& colour, double hueTurn, double minLightnessStep);

}  // namespace twinspot::content
