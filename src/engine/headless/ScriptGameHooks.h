#pragma once

#include <functional>
#include <optional>

#include "core/utils/Vector2.h"

namespace twinspot {

// What the script commands tapdiff and tapmiss need from the game: whether a picture is being played,
// where its difference K is and where a tap misses every difference. The game registers these while a
// match screen exists; positions are screen pixels (origin bottom-left, y up).
class ScriptGameHooks {
public:
    struct PictureProbe {
        std::function<bool()> isPicturePlaying;
        // The centre of difference K on the first image; nullopt when the picture has no such difference.
        std::function<std::optional<Vector2>(int)> differenceCentre;
        // A point on the first image outside every difference and its touch radius; nullopt if none.
        std::function<std::optional<Vector2>()> missPosition;
    };

    // Set by a game whose probe comes once its match screen is built, so that a script that asks for a
    // picture before then waits for it instead of giving up at once.
    static void SetProbeExpected(bool expected);
    static bool ProbeExpected();
    static void SetPictureProbe(PictureProbe probe);
    static void ClearPictureProbe();
    // The registered probe, or nullptr.
    static const PictureProbe* Probe();
};

} // namespace twinspot
