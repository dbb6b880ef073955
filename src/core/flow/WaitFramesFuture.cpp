/*
 * Counts updates and ignores elapsed time: starting from 2.5, it completes on the third.
 */
#include "core/flow/WaitFramesFuture.h"

namespace twinspot {

void WaitFramesFuture::Update(float /*deltaTime*/) {
    _frames -= 1.0f;
    if (_frames <= 0.0f) {
        Complete();
    }
}

} // namespace twinspot
