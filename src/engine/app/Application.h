#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/events/Event.h"
#include "engine/app/Clipboard.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {

struct ApplicationSettings {
    std::string version;
    // Already resolved and created (DataFolder::Prepare).
    std::filesystem::path dataFolder;
    bool headless = false;
    // The program that opens links in the user's browser or mail client.
    std::string urlOpener = "xdg-open";
    // Headless runs open no link unless this is set (a chosen opener program, e.g. one that records).
    bool headlessOpensUrls = false;
};

// The running application: its version and data folder, the preference store kept there, the
// main-thread queue, pause / resume / quit notifications, links and the clipboard.
// Main thread only (except MainThread().Post).
class Application {
public:
    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::string& Version() const { return _settings.version; }
    const std::filesystem::path& PersistentDataPath() const { return _settings.dataFolder; }
    bool IsHeadless() const { return _settings.headless; }

    PlayerPrefs& Prefs() { return _prefs; }
    MainThreadQueue& MainThread() { return _mainThread; }

    Event<>::Sink OnPause() { return _onPause; }
    Event<>::Sink OnResume() { return _onResume; }
    Event<>::Sink OnQuit() { return _onQuit; }

    bool IsPaused() const { return _paused; }
    bool IsQuitting() const { return _quitting; }

    // Called by the backend when the window is hidden or loses focus, and when it comes back. Listeners
    // hear about it first, then the preferences are saved. Repeated calls in the same state do nothing.
    void Pause();
    void Resume();
    // Ends the run: OnQuit listeners once, then the preferences are saved; the frame loop stops after the
    // current frame. Also called on destruction when nobody called it.
    void Quit();

    // Opens an http, https or mailto link with the system's opener; headless runs only log it. Anything
    // else (file links, options, control characters) is refused and logged. True when the link was handed on.
    bool OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    void SetClipboardText(std::string_view text) { _clipboard.SetText(text); }
    std::string ClipboardText() const { return _clipboard.Text(); }

private:
    ApplicationSettings _settings;
    PlayerPrefs _prefs;
    MainThreadQueue _mainThread;
    Clipboard _clipboard;
    Event<> _onPause;
    Event<> _onResume;
    Event<> _onQuit;
    bool _paused = false;
    bool _quitting = false;
};

} // namespace twinspot
