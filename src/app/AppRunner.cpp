#include "app/AppRunner.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/FlowServices.h"
#include "app/GameHost.h"
#include "app/InstalledContent.h"
#include "app/SampleScene.h"
#include "core/log/Log.h"
#include "core/utils/RandomSeeding.h"
#include "engine/app/Application.h"
#include "engine/app/DataFolder.h"
#include "engine/app/DataFolderLock.h"
#include "engine/io/AtomicFile.h"
#include "engine/app/TerminationSignals.h"
#include "engine/app/WindowPlacement.h"
#include "engine/frame/EngineFrame.h"
#include "engine/frame/FramePacer.h"
#include "engine/frame/Screen.h"
#include "engine/headless/OffscreenTarget.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Stage.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "platform/consent/EeaRegion.h"
#include "scenes/loading/StartupFailureBuilder.h"
#include "startup/ContentCheck.h"
#include "startup/HandshakeScriptCommands.h"
#include "startup/adapters/ClockScriptCommands.h"
#include "startup/adapters/LifecycleScriptCommands.h"
#include "startup/adapters/WindowScriptCommands.h"
#include "startup/adapters/MatchScriptCommands.h"
#include "startup/adapters/StoreScriptCommands.h"

namespace twinspot {
namespace {

constexpr double FIXED_STEP = 1.0 / 60.0;

std::filesystem::path DefaultContentFolder() {
    return InstalledContent::For(InstalledContent::RunningProgram(), TWINSPOT_DEFAULT_CONTENT);
}
constexpr long DEFAULT_HEADLESS_FRAMES = 600;

// Sleeps what is left of a fixed step after `spent` seconds, in whole milliseconds.
void SleepRestOfStep(double spent) {
    if (spent < FIXED_STEP) {
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>((FIXED_STEP - spent) * 1000.0)));
    }
}

// One frame of the whole program: queued main-thread work, then the engine's frame.
class FrameDriver {
public:
    FrameDriver(Application& app, EngineFrame& frame) : _app(app), _frame(frame) {}
    // Scripted runs (headless or in a window) settle the background work under way (decodes, backend
    // calls) before each frame, so that a script sees the same frames on a fast and on a slow machine.
    void SetSettle(std::function<void()> settle) { _settle = std::move(settle); }
    void Step(double realDelta) {
        if (_settle) {
            _settle();
        }
        _app.MainThread().Drain();
        _frame.Step(realDelta);
        // The frame's preference changes go to the writer thread (nothing happens when there are none).
        _app.Prefs().SaveSoon();
    }
    // The game quit, or a termination signal asks it to.
    bool Quitting() const { return _app.IsQuitting() || TerminationSignals::Requested(); }
    EngineFrame& Frame() const { return _frame; }

private:
    Application& _app;
    EngineFrame& _frame;
    std::function<void()> _settle;
};

class HeadlessHost final : public IScriptHost {
public:
    explicit HeadlessHost(FrameDriver& driver)
        : _driver(driver), _screen(driver.Frame().Context().GetScreen()), _target(_screen.Width(), _screen.Height()) {}
    void RunFrame() override { _driver.Step(FIXED_STEP); }
    bool QuitRequested() const override { return _driver.Quitting(); }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        _target.Resize(_screen.Width(), _screen.Height());
        if (!_target.Valid()) {
            error = "no off-screen surface";
            return false;
        }
        _driver.Frame().RebuildDrawList();
        _target.Draw(_driver.Frame().DrawList());
        return _target.SavePng(path, error);
    }

private:
    FrameDriver& _driver;
    const Screen& _screen;
    OffscreenTarget _target;
};

// A scripted run in a window: fixed, settled steps like headless, each frame also shown.
class WindowHost final : public IScriptHost {
public:
    WindowHost(FrameDriver& driver, SdlWindow& window) : _driver(driver), _window(window) {}
    bool QuitRequested() const override { return _closed || _driver.Quitting(); }
    void RunFrame() override {
        const auto started = std::chrono::steady_clock::now();
        // Closing the window ends the script as it ends a free run.
        _closed = !_window.PumpEvents() || _closed;
        _driver.Step(FIXED_STEP);
        _window.Present(_driver.Frame().DrawList());
        // Paced to real time so that what happens outside the program (a person, a test) keeps up.
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        SleepRestOfStep(spent);
    }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        _driver.Frame().RebuildDrawList();
        return _window.SaveScreenshot(_driver.Frame().DrawList(), path, error);
    }

private:
    FrameDriver& _driver;
    SdlWindow& _window;
    bool _closed = false;
};

int RunScript(IScriptHost& host, EngineContext& engine, const AppOptions& options,
              const ScriptCommandRegistry& commands) {
    Script script;
    std::string error;
    if (!LoadScript(options.script, script, error, &commands)) {
        std::fprintf(stderr, "twinspot: %s\n", error.c_str());
        return 2;
    }
    ScriptRunner runner(host, engine, options.screenshotDir, &commands);
    const int code = runner.Run(script, error);
    if (code != 0) {
        std::fprintf(stderr, "twinspot: %s\n", error.c_str());
    }
    return code;
}

int RunHeadless(FrameDriver& driver, const AppOptions& options, const ScriptCommandRegistry& commands) {
    HeadlessHost host(driver);
    if (!options.script.empty()) {
        return RunScript(host, driver.Frame().Context(), options, commands);
    }
    const long frames = options.frames.value_or(DEFAULT_HEADLESS_FRAMES);
    for (long i = 0; i < frames && !driver.Quitting(); ++i) {
        host.RunFrame();
    }
    if (!options.screenshotDir.empty()) {
        std::string error;
        const std::string path = options.screenshotDir + "/final.png";
        if (!host.SaveScreenshot(path, error)) {
            std::fprintf(stderr, "twinspot: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    Log::Info("App", "headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}

int RunWindow(FrameDriver& driver, SdlWindow& window, const AppOptions& options,
              const ScriptCommandRegistry& commands) {
    if (!options.script.empty()) {
        WindowHost host(driver, window);
        return RunScript(host, driver.Frame().Context(), options, commands);
    }
    using Clock = std::chrono::steady_clock;
    const auto origin = Clock::now();
    const auto seconds = [origin] { return std::chrono::duration<double>(Clock::now() - origin).count(); };
    double last = seconds();
    double wait = 0.0;
    long steps = 0;
    double statsAt = 0.0;
    // A frame is stepped when events come or the wait runs out, and drawn only when its picture changed:
    // an idle or hidden window sleeps between a few steps a second.
    while (window.WaitEvents(wait) && !driver.Quitting()) {
        if (const double hold = FramePacer::HoldBeforeFrame(last, seconds()); hold > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(hold));
            if (!window.PumpEvents()) {
                break;
            }
        }
        const double start = seconds();
        driver.Step(start - last);
        last = start;
        ++steps;
        const bool drew = window.PresentIfChanged(driver.Frame().DrawList());
        if (options.frameStats && start >= statsAt) {
            std::fprintf(stderr, "frames: %.3f s stepped %ld drawn %ld\n", start, steps, window.FramesDrawn());
            statsAt = start + 1.0;
        }
        wait = FramePacer::WaitAfterFrame(start, seconds(), drew);
    }
    return 0;
}

} // namespace

int RunApp(const AppOptions& options) {
    if (options.seed) {
        SeedRandomSources(*options.seed);
    }
    std::string error;
    const auto dataFolder =
        DataFolder::Prepare(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt, error);
    if (!dataFolder) {
        std::fprintf(stderr, "twinspot: no data folder: %s (use --data-dir DIR)\n", error.c_str());
        return 1;
    }
    // Two games writing one folder would each overwrite what the other earned.
    DataFolderLock::Failure lockFailure = DataFolderLock::Failure::None;
    const auto folderLock = DataFolderLock::Acquire(*dataFolder, lockFailure, error);
    if (lockFailure == DataFolderLock::Failure::AlreadyHeld) {
        Log::Error("App", error);
        std::fprintf(stderr, "twinspot: %s\n", error.c_str());
        return 3;
    }
    // A folder where not even the lock file can be made (read-only, say) cannot be written by a second game
    // either: the game starts, and its saves say what fails.
    if (!folderLock) {
        Log::Warning("App", error + ": going on without the data folder's lock");
    }
    // Nobody else writes here now: what a killed run left half-written goes.
    if (const std::size_t stale = folderLock ? AtomicFile::RemoveStaleTemporaries(*dataFolder) : 0; stale > 0) {
        Log::Warning("App", "removed " + std::to_string(stale) + " unfinished temporary file(s) of an earlier run");
    }

    bool headless = options.headless;
    std::unique_ptr<SdlWindow> window;
    if (!headless) {
        window = std::make_unique<SdlWindow>();
        // Without --window the window opens where the player left it.
        const auto placement = options.windowGiven ? std::nullopt : WindowPlacement::Load(*dataFolder);
        const bool opened = placement ? window->Open("Twinspot", *placement, error)
                                      : window->Open("Twinspot", options.windowWidth, options.windowHeight, error);
        if (!opened) {
            window.reset();
            if (options.anyOption) {
                std::fprintf(stderr, "twinspot: %s; run with --headless to play without a window\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "twinspot: %s; running headless instead (--headless)\n", error.c_str());
            headless = true;
        }
    }

    ApplicationSettings appSettings{TWINSPOT_VERSION, *dataFolder, headless, "xdg-open"};
    // A program named in TWINSPOT_URL_OPENER opens the links instead, headless runs too.
    if (const char* opener = std::getenv("TWINSPOT_URL_OPENER"); opener != nullptr && *opener != '\0') {
        appSettings.urlOpener = opener;
        appSettings.headlessOpensUrls = true;
    }
    Application app(std::move(appSettings));
    if (window) {
        window->SetPauseHandlers([&app] { app.Pause(); }, [&app] { app.Resume(); });
        SdlWindow* sleeper = window.get();
        app.MainThread().SetWakeHandler([sleeper] { sleeper->Wake(); });
    }
    EngineFrame frame;
    Stage& stage = frame.GetStage();
    if (window) {
        window->Attach(frame.Context());
    } else {
        frame.Context().GetScreen().SetSize(options.windowWidth, options.windowHeight);
    }
    // The game's own script commands; without a game (the sample) they find no picture and are skipped.
    MatchScriptCommands matchCommands;
    ClockScriptCommands clockCommands;
    WindowScriptCommands windowCommands;
    ScriptCommandRegistry scriptCommands;
    matchCommands.Register(scriptCommands);
    clockCommands.Register(scriptCommands);
    HandshakeScriptCommands::Register(scriptCommands);
    StoreScriptCommands storeCommands;
    storeCommands.Register(scriptCommands);
    windowCommands.Register(scriptCommands);
    LifecycleScriptCommands::Register(scriptCommands, app);
    std::unique_ptr<FlowServices> sampleFlow;
    std::unique_ptr<GameHost> game;
    const std::filesystem::path contentFolder =
        options.contentDir ? std::filesystem::path(*options.contentDir) : DefaultContentFolder();
    bool startFailed = false;
    if (options.sample) {
        SampleScene::Build(stage);
        sampleFlow = std::make_unique<FlowServices>(frame);
    } else if (const auto problem = ContentCheck::Problem(contentFolder)) {
        // Nothing to play: say so on the screen and in the log, and end the run with a failure.
        Log::Error("App", *problem);
        startFailed = true;
        StartupFailureBuilder::Build(stage, *problem)->OnClick().Add([&app] { app.Quit(); }).Release();
    } else {
        GameHostSettings settings;
        settings.contentFolder = contentFolder;
        settings.backend = options.backend;
        settings.startLevel = options.level;
        settings.startPicture = options.picture;
        settings.scriptCommands = &matchCommands;
        settings.clockStart = options.clockStart;
        settings.adFill = options.adFill;
        settings.storeCommands = &storeCommands;
        settings.region = options.region ? *options.region : EeaRegion::SystemCountry();
        game = std::make_unique<GameHost>(std::move(settings), app, frame);
        clockCommands.SetClock(&game->UtcClock());
        windowCommands.SetSceneContainer([&game] { return game ? game->MainSceneContainer() : nullptr; });
        game->Start();
    }
    FrameDriver driver(app, frame);
    if ((headless || !options.script.empty()) && game) {
        driver.SetSettle([&game] { game->SettleBackgroundWork(); });
    }
    // Installed after the window, whose library sets handlers of its own: from here on a termination signal
    // ends the run between two frames, which saves like any other end.
    const TerminationSignals signals;
    int code = headless ? RunHeadless(driver, options, scriptCommands)
                        : RunWindow(driver, *window, options, scriptCommands);
    if (TerminationSignals::Requested()) {
        Log::Info("App", std::string("Quitting on ") + TerminationSignals::Name(TerminationSignals::Received()) +
                             "; the game is saved");
        code = 0;
    }
    app.Quit();
    if (window && options.script.empty()) {
        window->Placement().Save(*dataFolder);
    }
    clockCommands.SetClock(nullptr);
    windowCommands.SetSceneContainer(nullptr);
    game.reset();
    app.MainThread().SetWakeHandler(nullptr);
    return code == 0 && startFailed ? 1 : code;
}

} // namespace twinspot
