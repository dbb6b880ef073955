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

// The loading screen's sign-in button: the loading screen's save-progress window opens.
struct OpenLoadingSaveProgressSignal {};
// A sign-in from the loading screen's save-progress window linked an account: the player goes on to the map.
struct LoadingSignInDoneSignal {};

} // namespace twinspot
