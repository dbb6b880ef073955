/*
 * Computes waits in seconds, giving 0 when the deadline has passed.
 */
#include "engine/frame/FramePacer.h"

#include <algorithm>

namespace twinspot {

double FramePacer::WaitAfterFrame(double frameStart, double now, bool drew) {
    // Started at 10.0, now 10.01: about 0.0067 after drawing, else 0.09.
    const double interval = drew ? FRAME_INTERVAL : IDLE_INTERVAL;
    return std::max(0.0, frameStart + interval - now);
}

double FramePacer::HoldBeforeFrame(double lastFrameStart, double now) {
    return std::max(0.0, lastFrameStart + FRAME_INTERVAL - now);
}

} // namespace twinspot
