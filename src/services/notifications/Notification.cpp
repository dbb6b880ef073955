/*
 * Builds a reminder from its kind and time by looking up the localisation keys that belong to the
 * kind. The constructor asks KeysOf once and copies the result into the object; ToString
 * separately gives a kind's name for log lines. A new kind needs a case in both switches.
 */
#include "services/notifications/Notification.h"

namespace twinspot {
namespace {

struct Keys {
    const char* title;
    const char* text;
};

// Neither switch has a default label, which lets a compiler warn when an enumerator is not
// handled.
Keys KeysOf(PushNotificationType type) {
    switch (type) {
    case PushNotificationType::RemindReturnNewbie:
        return {"push_notification.new_player.title", "push_notification.new_player.text"};
    case PushNotificationType::FullEnergy:
        return {"push_notification.energy_full.title", "push_notification.energy_full.text"};
    case PushNotificationType::TournamentEndParticipation:
        return {"push_notification.tournament_ends.title", "push_notification.tournament_ends.text"};
    case PushNotificationType::TournamentEndsIn24h:
        return {"push_notification.tournament_one_day.title", "push_notification.tournament_one_day.text"};
    case PushNotificationType::RemindReturn24h:
        return {"push_notification.return_24.title", "push_notification.return_24.text"};
    case PushNotificationType::RemindReturn72h:
        return {"push_notification.return_72.title", "push_notification.return_72.text"};
    case PushNotificationType::RemindReturn7d:
        return {"push_notification.return_7_days.title", "push_notification.return_7_days.text"};
    case PushNotificationType::None:
        break;
    }
    // Reached for None and for a number cast to the enum that matches no enumerator; the keys are
    // empty strings rather than null, so the constructor can assign them to std::string.
    return {"", ""};
}

} // namespace

const char* ToString(PushNotificationType type) {
    switch (type) {
    case PushNotificationType::None: return "None";
    case PushNotificationType::RemindReturnNewbie: return "RemindReturnNewbie";
    case PushNotificationType::FullEnergy: return "FullEnergy";
    case PushNotificationType::TournamentEndParticipation: return "TournamentEndParticipation";
    case PushNotificationType::TournamentEndsIn24h: return "TournamentEndsIn24h";
    case PushNotificationType::RemindReturn24h: return "RemindReturn24h";
    case PushNotificationType::RemindReturn72h: return "RemindReturn72h";
    case PushNotificationType::RemindReturn7d: return "RemindReturn7d";
    }
    return "None";
}

// The keys are fixed here: changing PushType later leaves the old texts in place, whereas DateTime
// can be moved freely, as the planner does when it shifts a reminder into the daytime.
Notification::Notification(PushNotificationType type, UtcTime time) : PushType(type), DateTime(time) {
    const Keys keys = KeysOf(type);
    TitleKey = keys.title;
    TextKey = keys.text;
}

} // namespace twinspot
