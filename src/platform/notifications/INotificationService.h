#pragma once

#include <string>

#include "core/time/IUtcClock.h"

namespace twinspot {

// A notification channel: where the platform files the game's notifications.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
};

// One notification for the platform to show at its fire time.
struct LocalNotification {
    std::string title;
    std::string text;
    UtcTime fireTime{};
    std::string smallIcon;
    std::string largeIcon;
};

// The platform's local-notification service: notifications handed over are pending until their time comes,
// then shown (displayed) until cancelled.
class INotificationService {
public:
    static constexpr const char* STATUS_SCHEDULED = "scheduled";
    static constexpr const char* STATUS_DELIVERED = "delivered";
    static constexpr const char* STATUS_UNKNOWN = "unknown";

    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's identifier.
    virtual std::string SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    // STATUS_SCHEDULED while pending, STATUS_DELIVERED once shown, STATUS_UNKNOWN for anything else.
    virtual std::string CheckScheduledNotificationStatus(const std::string& id) const = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    // Shows the pending notifications whose time has come: the game calls it while it runs in the background,
    // for a desktop has no service that shows them on its own.
    virtual void ShowDue(UtcTime now) = 0;
};

} // namespace twinspot
