#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/time/AdjustableUtcClock.h"
#include "core/time/IUtcClock.h"
#include "engine/assets/Addressables.h"
#include "engine/scene/Object.h"
#include "engine/scenes/SceneManager.h"
#include "platform/ads/TestAdAdapter.h"
#include "platform/backend/client/BackendTarget.h"

namespace twinspot {

class Application;
class ConnectionHandler;
class UIConnectionErrorView;
class EngineFrame;
class IBackendTransport;
class LoadingScreenSystem;
class LoadingSystem;
class MatchScriptCommands;
class StoreScriptCommands;
class SceneContext;
class Stage;
class UiArt;
class UIConsentDialog;

// What the game is started with.
struct GameHostSettings {
    std::filesystem::path contentFolder;
    BackendTarget backend;
    std::optional<int> startLevel;
    std::optional<std::string> startPicture;
    // The run script's match commands, which the match screen gives its probe; may be null.
    MatchScriptCommands* scriptCommands = nullptr;
    // Where the wall clock starts (it then runs with the frame clock); none: the system clock.
    std::optional<UtcTime> clockStart;
    TestAdFill adFill = TestAdFill::Available;
    // The run script's store command, which the shop gives its store; may be null.
    StoreScriptCommands* storeCommands = nullptr;
    // The player's two-letter country; empty when unknown.
    std::string region;
};

// The game's composition root for one run: the asset system, the application container, the two scenes
// and the frame calls that drive them, on the engine of one frame. Made after the engine frame,
// destroyed before it.
class GameHost {
public:
    GameHost(GameHostSettings settings, Application& application, EngineFrame& frame);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Loads the loading scene, which takes the run from there.
    void Start();

    // Whether the loading screen shows its play button (the catalogue is ready).
    bool LoadingScreenReady() const;
    Container& ProjectContainer() { return _container; }
    SceneManager& Scenes() { return _scenes; }
    Addressables& Assets() { return _assets; }
    // The wall clock the game reads, which scripts move.
    AdjustableUtcClock& UtcClock() { return _utcClock; }
    // Waits for the background work under way: picture decodes and backend calls. Headless runs call it
    // before each frame, so that a run does not depend on how fast the machine is.
    void SettleBackgroundWork();
    // The main scene's container while that scene is loaded, else nullptr.
    Container* MainSceneContainer() const;

private:
    void RegisterScenes();
    // Once the loading screen is ready, a --level or --picture start goes straight into that match.
    void Update();
    void StartRequestedMatch();
    void BuildLoadingScene(Scene& scene);
    void BuildMainScene(Scene& scene);
    // The connection-error view and its handler, over every scene for the whole run.
    void StartConnectionHandler();
    void StartConsentDialog();
    // Back to the loading scene, signed in again: the start-up runs once more.
    void RestartStartUp();

    GameHostSettings _settings;
    Application& _application;
    Stage& _stage;
    EngineFrame& _frame;
    SystemUtcClock _systemClock;
    std::unique_ptr<FrameUtcClock> _frameClock;
    AdjustableUtcClock _utcClock;
    Addressables _assets;
    SceneManager _scenes;
    // Reports the scene changes from the first load on.
    std::unique_ptr<LoadingSystem> _loadingSystem;
    Container _container;
    std::optional<FuturePool::ContainerScope> _futures;
    // Held for the headless settle step, which runs every frame.
    std::shared_ptr<IBackendTransport> _backendTransport;
    std::unique_ptr<UiArt> _art;
    Ref<LoadingScreenSystem> _loadingScreen;
    Ref<SceneContext> _mainContext;
    std::shared_ptr<ConnectionHandler> _connectionHandler;
    Ref<UIConnectionErrorView> _connectionView;
    Ref<UIConsentDialog> _consentDialog;
    bool _startPending = false;
};

} // namespace twinspot
