#pragma once

#include <functional>

namespace twinspot {

// The player now sees the map.
struct EnterGlobalMapSignal {};

// Something the player started needs the network or content that is not there. closeCallback (may be
// empty) runs when the player retries.
struct ConnectionErrorSignal {
    std::function<void()> closeCallback;
};

} // namespace twinspot
