#pragma once

namespace twinspot {

// The currency ids.
struct CurrencyConstants {
    static constexpr const char* SOFT = "Soft";
    static constexpr const char* ZOOM = "Zoom";
    static constexpr const char* COMPASS = "Compass";
    static constexpr const char* AIM = "Aim";
    static constexpr const char* ENERGY = "Energy";
    static constexpr const char* RATING = "Rating";
    // Declared; nothing in the game uses it.
    static constexpr const char* WATCH = "Watch";
};

} // namespace twinspot
