#pragma once

#include <string>

namespace twinspot {

// What shows a due notification on the desktop.
class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    // False when nothing could show it (no notification service on this desktop).
    virtual bool Show(const std::string& title, const std::string& text, const std::string& icon) = 0;
    // Takes every notification shown so far off the screen.
    virtual void CloseAll() = 0;
};

} // namespace twinspot
