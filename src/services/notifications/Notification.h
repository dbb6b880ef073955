#pragma once

#include <string>

#include "core/time/IUtcClock.h"

namespace twinspot {

// The kinds of reminder the game schedules.
enum class PushNotificationType {
    None = 0,
    RemindReturnNewbie = 1,
    FullEnergy = 2,
    TournamentEndParticipation = 3,
    TournamentEndsIn24h = 4,
    RemindReturn24h = 5,
    RemindReturn72h = 6,
    RemindReturn7d = 7
};

const char* ToString(PushNotificationType type);

// One reminder to schedule: its kind, when it is to be shown, and the localisation keys of its title and text
// (empty for None).
struct Notification {
    Notification(PushNotificationType type, UtcTime time);

    PushNotificationType PushType = PushNotificationType::None;
    UtcTime DateTime{};
    std::string TitleKey;
    std::string TextKey;
};

} // namespace twinspot
