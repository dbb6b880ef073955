#pragma once

#include <chrono>
#include <thread>

#include "engine/app/MainThreadQueue.h"

namespace twinspot::test_support {

// Runs the main-thread queue, as the frame loop would, until `done` holds or the time is up.
template <class Done>
bool PumpUntil(MainThreadQueue& queue, Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace twinspot::test_support
