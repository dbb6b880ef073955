#pragma once

namespace twinspot {

// When a free-running window loop steps its next frame. While the picture changes (something animates)
// frames follow each other at most FRAME_INTERVAL apart; once a frame drew nothing new, or the window is
// hidden, the loop waits for events for up to IDLE_INTERVAL, so that timers and waits still run, a little
// late, and the process sleeps the rest of the time. Input and work posted by other threads end the wait
// at once. Times are seconds of one steady clock.
class FramePacer {
public:
    static constexpr double FRAME_INTERVAL = 1.0 / 60.0;
    static constexpr double IDLE_INTERVAL = 0.1;

    // How long to wait for events after a frame that started at frameStart, now; drew says whether the
    // frame put a new picture on the screen.
    static double WaitAfterFrame(double frameStart, double now, bool drew);
    // After the wait ended (an event, or the time ran out): how long to hold the next frame back so that
    // frames stay FRAME_INTERVAL apart however fast events come.
    static double HoldBeforeFrame(double lastFrameStart, double now);
};

} // namespace twinspot
