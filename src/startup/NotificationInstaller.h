#pragma once

namespace twinspot {

class Container;

// The reminders: the desktop's notification service (shown through libnotify, or recorded to
// "notifications-shown.jsonl" in the data folder when the environment's TWINSPOT_NOTIFICATIONS is "record")
// and the controller that schedules them from energy, level progress and the tournament.
namespace NotificationInstaller {

inline constexpr const char* DISPLAY_VARIABLE = "TWINSPOT_NOTIFICATIONS";

void Bind(Container& container);
// After energy, levels, the tournament and the localisation service exist.
void Start(Container& container);

} // namespace NotificationInstaller
} // namespace twinspot
