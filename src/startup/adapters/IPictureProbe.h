#pragma once

#include <optional>

#include "core/utils/Vector2.h"

namespace twinspot {

// What the match's script commands ask of the match screen. Positions are screen pixels (origin
// bottom-left, y up).
class IPictureProbe {
public:
    virtual ~IPictureProbe() = default;

    // Whether a picture takes taps now.
    virtual bool IsPicturePlaying() const = 0;
    // The centre of difference `number` on the first image; nullopt when the picture has no such difference.
    virtual std::optional<Vector2> DifferenceCentre(int number) const = 0;
    // A point of the first image outside every difference and its touch radius; nullopt if there is none.
    virtual std::optional<Vector2> MissPosition() const = 0;
};

} // namespace twinspot
