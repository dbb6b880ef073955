#pragma once

namespace twinspot {

class WindowBase;

// A window came to the front (its base Show ran).
struct WindowOpenedSignal {
    WindowBase* window = nullptr;
};

// A window left the screen (its base Hide ran).
struct WindowClosedSignal {
    WindowBase* window = nullptr;
};

} // namespace twinspot
