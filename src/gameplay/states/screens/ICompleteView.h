#pragma once

#include <functional>

namespace twinspot {

// The completion overlay shown when a picture is won.
class ICompleteView {
public:
    virtual ~ICompleteView() = default;

    // Plays the completion sequence; the callback runs once when it ends.
    virtual void Show(std::function<void()> callback) = 0;
    // Plays the closing sequence; the callback runs when it ends, then UpdatePictureUiSignal is sent and
    // the overlay resets itself.
    virtual void Hide(std::function<void()> callback) = 0;
    // Hides the overlay at once, every part collapsed.
    virtual void Reset() = 0;
};

} // namespace twinspot
