#pragma once

#include <functional>

namespace twinspot {

// The curtains that close over the screen while a match loads and ends.
class IMiddleScreen {
public:
    virtual ~IMiddleScreen() = default;

    // Closes the curtains; the callback runs once they are closed (at once when they already are).
    virtual void Show(std::function<void()> endCallback) = 0;
    // Opens the curtains; the callback runs once they are open (at once when they already are).
    virtual void Hide(std::function<void()> endCallback) = 0;
};

} // namespace twinspot
