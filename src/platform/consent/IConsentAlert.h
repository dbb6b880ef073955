#pragma once

#include <array>
#include <string>

#include "core/events/Delegate.h"

namespace twinspot {

// What a consent alert says: a title, a message and three buttons.
struct ConsentAlertTexts {
    std::string title;
    std::string message;
    std::array<std::string, 3> buttons;
};

// A modal alert with three buttons. Once the player presses one the alert closes and pressed gets the
// button's index (0, 1 or 2), on the main thread.
class IConsentAlert {
public:
    virtual ~IConsentAlert() = default;

    virtual void ShowAlert(const ConsentAlertTexts& texts, Delegate<void(int button)> pressed) = 0;
};

} // namespace twinspot
