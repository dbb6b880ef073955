/*
 * Turns pause, resume and quit requests into one-time notifications, saves the preferences after
 * pausing and quitting, and hands links to an outside program. Two flags carry the state, and
 * quitting is final: once it is set, Pause and Resume do nothing. A link is checked before the
 * headless setting is looked at, so headless and windowed runs refuse the same ones.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/log/Log.h"
#include "engine/app/ProcessLauncher.h"

namespace twinspot {
namespace {

constexpr std::string_view LOG_NAME = "Application";
constexpr std::array<std::string_view, 3> OPENABLE_SCHEMES = {"http://", "https://", "mailto:"};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test comes first because std::equal is given no end for text and would read past
    // a shorter one.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

Application::Application(ApplicationSettings settings)
    : _settings(std::move(settings)), _prefs(_settings.dataFolder) {}

// The body runs before the members are destroyed, so the listeners and the preferences are still
// usable here.
Application::~Application() { Quit(); }

void Application::Pause() {
    if (_paused || _quitting) {
        return;
    }
    // Set before the listeners run, so one that calls Pause again returns at the guard.
    _paused = true;
    _onPause.Invoke();
    _prefs.Save();
}

void Application::Resume() {
    if (!_paused || _quitting) {
        return;
    }
    _paused = false;
    _onResume.Invoke();
}

void Application::Quit() {
    if (_quitting) {
        return;
    }
    _quitting = true;
    _onQuit.Invoke();
    _prefs.Save();
}

bool Application::IsOpenableUrl(std::string_view url) {
    const bool knownScheme = std::any_of(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(),
                                         [&](std::string_view scheme) {
                                             return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
                                         });
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    return knownScheme && plain;
}

bool Application::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(LOG_NAME, "Refused to open \"" + std::string(url) + "\": only http, https and mailto links open");
        return false;
    }
    if (_settings.headless && !_settings.headlessOpensUrls) {
        Log::Info(LOG_NAME, "Open URL (headless, not opened): " + std::string(url));
        return true;
    }
    // Success means the opener program started, not that it could show the link.
    const FileResult started = ProcessLauncher::StartDetached({_settings.urlOpener, std::string(url)});
    if (!started) {
        Log::Error(LOG_NAME, "Cannot open " + std::string(url) + ": " + started.error);
        return false;
    }
    Log::Info(LOG_NAME, "Opened " + std::string(url));
    return true;
}

} // namespace twinspot
