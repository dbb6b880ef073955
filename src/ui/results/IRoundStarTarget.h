#pragma once

#include "engine/math/Vector3.h"

namespace twinspot {

// Where the completion overlay flies its star: the round indicator's star of the current round.
class IRoundStarTarget {
public:
    virtual ~IRoundStarTarget() = default;

    // World position and rotation (degrees) of the current round's star.
    virtual Vector3 StarPos() const = 0;
    virtual float StarRotate() const = 0;
    // Lights the current round's star.
    virtual void SetActiveStar() = 0;
};

} // namespace twinspot
