/*
 * Hands notifications to libnotify and keeps a reference to each one shown, so that they can be
 * closed together later. Show goes through Ready first, which starts the library on first use and
 * remembers whether that worked. The references in _shown belong to this class: CloseAll and the
 * destructor release them.
 */
#include "platform/notifications/LibnotifyDisplay.h"

#include <libnotify/notify.h>

#include "core/log/Log.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "LibnotifyDisplay";

// Lets the header keep plain void pointers and stay free of libnotify types.
NotifyNotification* AsNotification(void* shown) { return static_cast<NotifyNotification*>(shown); }

} // namespace

LibnotifyDisplay::LibnotifyDisplay(std::string applicationName) : _applicationName(std::move(applicationName)) {}

LibnotifyDisplay::~LibnotifyDisplay() {
    // Only drops the references, without closing the notifications, and does so before the library
    // is shut down.
    for (void* shown : _shown) {
        g_object_unref(AsNotification(shown));
    }
    if (_initialised) {
        notify_uninit();
    }
}

bool LibnotifyDisplay::Ready() {
    // Tried once: after a failure _unavailable stays set, so the warning is logged a single time
    // and later calls return false at once.
    if (!_initialised && !_unavailable) {
        _initialised = notify_init(_applicationName.c_str()) != FALSE;
        _unavailable = !_initialised;
        if (_unavailable) {
            Log::Warning(LOG_COMPONENT, "no desktop notification service; reminders are not shown");
        }
    }
    return _initialised;
}

bool LibnotifyDisplay::Show(const std::string& title, const std::string& text, const std::string& icon) {
    if (!Ready()) {
        return false;
    }
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), icon.c_str());
    GError* error = nullptr;
    if (notify_notification_show(notification, &error) == FALSE) {
        Log::Warning(LOG_COMPONENT, std::string("the notification could not be shown: ") +
                                        (error != nullptr ? error->message : "no reason given"));
        if (error != nullptr) {
            g_error_free(error);
        }
        // A notification that failed does not enter _shown, so its reference is released here.
        g_object_unref(notification);
        return false;
    }
    _shown.push_back(notification);
    return true;
}

void LibnotifyDisplay::CloseAll() {
    for (void* shown : _shown) {
        notify_notification_close(AsNotification(shown), nullptr);
        g_object_unref(AsNotification(shown));
    }
    _shown.clear();
}

} // namespace twinspot
