/*
 * Keeps scheduled notifications in memory, mirrors them to a JSON file and shows those whose time
 * has come. An entry starts in _pending, and ShowDue moves its id to _delivered; the status check
 * looks in both lists. Time is passed in by the caller, so nothing is shown until ShowDue is
 * called, and NextDue tells when that is next worthwhile. Each change to _pending is followed by
 * Write, so that the file matches the list.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "engine/io/AtomicFile.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "DesktopNotifications";

// "YYYY-MM-DDThh:mm:ss" in the given broken-down time.
std::string Format(const std::tm& time) {
    // The text takes 19 characters and its terminator, so 32 are enough for four-digit years.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &time);
    return text;
}

std::string LocalText(UtcTime time) {
    // The _r variants here and in UtcText fill a local tm instead of the buffer shared by
    // localtime and gmtime.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Format(local);
}

std::string UtcText(UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return Format(utc) + "Z";
}

} // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder, std::unique_ptr<INotificationDisplay> display)
    : _file(std::move(dataFolder) / FILE_NAME), _display(std::move(display)) {}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto known = std::find_if(_channels.begin(), _channels.end(),
                                    [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Channels are unique by id: registering a known one replaces its settings in place.
    if (known == _channels.end()) {
        _channels.push_back(channel);
    } else {
        *known = channel;
    }
}

std::string DesktopNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    std::string id = std::to_string(_nextId++);
    _pending.push_back({id, channelId, notification});
    Write();
    return id;
}

std::string DesktopNotifications::CheckScheduledNotificationStatus(const std::string& id) const {
    if (std::any_of(_pending.begin(), _pending.end(), [&](const Pending& p) { return p.id == id; })) {
        return STATUS_SCHEDULED;
    }
    // Delivered ids are forgotten by CancelAllDisplayedNotifications, after which they are
    // reported as unknown.
    return std::find(_delivered.begin(), _delivered.end(), id) != _delivered.end() ? STATUS_DELIVERED
                                                                                   : STATUS_UNKNOWN;
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
    _delivered.clear();
    if (_display) {
        _display->CloseAll();
    }
}

void DesktopNotifications::CancelAllScheduledNotifications() {
    _pending.clear();
    Write();
}

UtcTime DesktopNotifications::NextDue() const {
    // With nothing pending the result is UtcTime::max(), which makes ShowDue return early without
    // a special case.
    UtcTime next = UtcTime::max();
    for (const auto& pending : _pending) {
        next = std::min(next, pending.notification.fireTime);
    }
    return next;
}

void DesktopNotifications::ShowDue(UtcTime now) {
    if (NextDue() > now) {
        return;
    }
    // Sorting puts the due entries in front, so they form one range to show and erase. A stable
    // sort keeps entries with equal times in the order they were sent.
    std::stable_sort(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    // An entry whose time equals now is due. With times 10, 20 and 30 and now at 20, due points at
    // 30, and the first two are shown. If all are due it is end().
    const auto due = std::find_if(_pending.begin(), _pending.end(),
                                  [&](const Pending& p) { return p.notification.fireTime > now; });
    for (auto it = _pending.begin(); it != due; ++it) {
        const bool shown = _display && _display->Show(it->notification.title, it->notification.text,
                                                      it->notification.largeIcon);
        Log::Info(LOG_COMPONENT, (shown ? "shown: " : "due, but nothing can show it: ") + it->notification.title);
        // The id counts as delivered even when no display could show it, so the entry is not tried
        // again.
        _delivered.push_back(it->id);
    }
    // Erased after the loop, since erasing inside it would invalidate the iterators; the file is
    // then written once for the whole batch.
    _pending.erase(_pending.begin(), due);
    Write();
}

// Rewrites the whole file from _pending; an empty list gives an empty array, not a missing file.
// Each time is stored twice, as local time and as UTC with a "Z". A failed write is logged and the
// entries stay in memory, so the next change writes them again.
void DesktopNotifications::Write() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& pending : _pending) {
        entries.push_back({{"id", pending.id},
                           {"channel", pending.channelId},
                           {"time", LocalText(pending.notification.fireTime)},
                           {"utc", UtcText(pending.notification.fireTime)},
                           {"title", pending.notification.title},
                           {"text", pending.notification.text}});
    }
    const auto result = AtomicFile::Write(_file, nlohmann::json{{"notifications", entries}}.dump(2));
    if (!result) {
        Log::Error(LOG_COMPONENT, "cannot write " + _file.string() + ": " + result.error);
    }
}

} // namespace twinspot
