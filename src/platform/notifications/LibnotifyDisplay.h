#pragma once

#include <string>
#include <vector>

#include "platform/notifications/INotificationDisplay.h"

namespace twinspot {

// Shows notifications through the desktop's notification service (libnotify). Without a service (no session bus,
// no notification daemon) Show answers false and nothing else happens. Main thread only.
class LibnotifyDisplay final : public INotificationDisplay {
public:
    explicit LibnotifyDisplay(std::string applicationName);
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;

    bool Show(const std::string& title, const std::string& text, const std::string& icon) override;
    void CloseAll() override;

private:
    bool Ready();

    std::string _applicationName;
    bool _initialised = false;
    bool _unavailable = false;
    // The shown notifications (NotifyNotification), kept to take them off the screen again.
    std::vector<void*> _shown;
};

} // namespace twinspot
