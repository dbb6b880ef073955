#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/INotificationDisplay.h"
#include "platform/notifications/INotificationService.h"

namespace twinspot {

// Local notifications on a desktop: the pending ones are kept in "notifications.json" in the data folder (the
// schedule: one entry per notification with its time, title and text, rewritten at every change), and a due one
// is shown through the display when ShowDue is called, which the game does while it runs in the background.
// Main thread only.
class DesktopNotifications final : public INotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    DesktopNotifications(std::filesystem::path dataFolder, std::unique_ptr<INotificationDisplay> display);

    void RegisterChannel(const NotificationChannel& channel) override;
    std::string SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    std::string CheckScheduledNotificationStatus(const std::string& id) const override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllScheduledNotifications() override;

    // Shows every pending notification whose time has come, in time order; they stop being pending.
    void ShowDue(UtcTime now) override;
    // The earliest fire time of the pending notifications, or the largest time when none is pending.
    UtcTime NextDue() const;
    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        std::string id;
        std::string channelId;
        LocalNotification notification;
    };

    void Write() const;

    std::filesystem::path _file;
    std::unique_ptr<INotificationDisplay> _display;
    std::vector<NotificationChannel> _channels;
    std::vector<Pending> _pending;
    std::vector<std::string> _delivered;
    int _nextId = 1;
};

} // namespace twinspot
