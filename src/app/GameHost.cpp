/*
 * Wires one run of the game together and moves it between its two scenes. The constructor fills
 * the container, hooks the per-frame calls into the engine frame and registers a builder for both
 * scenes; Start then puts up the dialogs and loads the loading scene. The builders record what
 * they made in _loadingScreen and _mainContext. The loading screen's callbacks and the requested
 * match reach the main scene through MainSceneContainer, so they cope with that scene not being
 * there yet. RestartStartUp clears both references and begins again.
 */
#include "app/GameHost.h"

#include "configs/FirebaseSetup.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Borrowed.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/states/GameplayController.h"
#include "progression/levels/LevelController.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineFrame.h"
#include "engine/frame/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "services/audio/SoundLibrary.h"
#include "scenes/consent/ConsentDialogBuilder.h"
#include "scenes/loading/ConnectionErrorViewBuilder.h"
#include "scenes/loading/LoadingSceneBuilder.h"
#include "scenes/main/MainSceneBuilder.h"
#include "scenes/map/MapBuilder.h"
#include "platform/backend/client/BackendTransport.h"
#include "platform/consent/IConsentService.h"
#include "platform/remoteconfig/PackagedRemoteConfig.h"
#include "platform/reachability/IReachability.h"
#include "services/backend/PlayFabInfo.h"
#include "services/consent/ConsentService.h"
#include "services/backend/PlayFabLogin.h"
#include "startup/AvatarSprites.h"
#include "startup/ConnectionHandler.h"
#include "ui/connection/UIConnectionErrorView.h"
#include "ui/consent/UIConsentDialog.h"
#include "startup/StartupTexts.h"
#include "startup/Installer.h"
#include "startup/LoadingScreenSystem.h"
#include "startup/LoadingSystem.h"
#include "startup/ProjectContextInstaller.h"
#include "startup/SceneContext.h"
#include "startup/AdvertisingInstaller.h"
#include "startup/adapters/MatchScriptCommands.h"
#include "startup/adapters/MatchScriptProbe.h"
#include "startup/adapters/StoreScriptCommands.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/tutorial/TutorialManager.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {

// Members initialise in declaration order, and this list relies on it: _settings feeds the clocks
// and _assets, _frameClock must exist before _utcClock chooses between it and _systemClock, and
// _scenes takes _assets. The initialisers read _settings because the settings parameter has
// already been moved from.
GameHost::GameHost(GameHostSettings settings, Application& application, EngineFrame& frame)
    : _settings(std::move(settings)),
      _application(application),
      _stage(frame.GetStage()),
      _frame(frame),
      _frameClock(_settings.clockStart ? std::make_unique<FrameUtcClock>(Time::Clock(), *_settings.clockStart) : nullptr),
      _utcClock(_frameClock ? static_cast<const IUtcClock&>(*_frameClock) : _systemClock),
      _assets(_settings.contentFolder, application.MainThread()),
      _scenes(_assets, _stage),
      _loadingSystem(std::make_unique<LoadingSystem>(_scenes)),
      _art(std::make_unique<UiArt>(_assets)) {
    ProjectSettings project;
    project.dataFolder = application.PersistentDataPath();
    project.contentFolder = _settings.contentFolder;
    project.version = application.Version();
    project.backend = _settings.backend;
    project.region = _settings.region;
    // The services resolved further down, such as the game loop, the player's profile and the
    // sign-in, are not bound by hand in this constructor, so the installers have to run before the
    // first Resolve.
    ProjectContextInstaller(project, application, Time::Clock(), _utcClock).InstallBindings(_container);
    InstallAdvertising(_container, _settings.adFill);
    // _assets and _scenes are members of this host, so the container only borrows them. Both are
    // declared before _container and therefore outlive it.
    _container.BindInstance<Addressables>(Borrowed(_assets));
    _container.BindInstance<SceneManager>(Borrowed(_scenes));
    // Speakers in a window (the null device when there are none); headless runs play on the null device.
    Audio& audio = _frame.Context().GetAudio();
    audio.Open(AudioSettings{.headless = application.IsHeadless()});
    _container.BindInstance<Audio>(Borrowed(audio));
    _container.BindInstance<Input>(Borrowed(_frame.Context().GetInput()));
    FuturePool::Free();
    _futures.emplace(_container);

    _frame.AddFrameCall(EngineFrame::FrameCall::Bind(&_scenes, &SceneManager::Update));
    _frame.AddFrameCall(EngineFrame::FrameCall::Bind(_container.Resolve<GameLoopService>().get(), &GameLoopService::RunFrame));
    _frame.AddFrameCall(EngineFrame::FrameCall::Bind(_container.Resolve<CoroutineService>().get(), &CoroutineService::RunFrame));
    // Added after the scene manager, the game loop and the coroutines, so a loading screen that
    // becomes ready during those calls is acted on in the same frame.
    _frame.AddFrameCall(EngineFrame::FrameCall::Bind(this, &GameHost::Update));
    // Last: one write of the player's record for all of the frame's changes.
    _frame.AddFrameCall(EngineFrame::FrameCall::Bind(_container.Resolve<PlayerProfile>().get(), &PlayerProfile::SaveIfDirty));
    // The silent sign-in with the device id and the account information follow at once.
    _container.Resolve<PlayFabLogin>()->Start();
    _container.Resolve<PlayFabInfo>()->Start();
    // Set before any scene is loaded: while it is true, coreTutorialDue answers no, which keeps a
    // run with a requested level or picture out of the tutorial.
    _startPending = _settings.startLevel.has_value() || _settings.startPicture.has_value();
    RegisterScenes();
    _backendTransport = _container.Resolve<IBackendTransport>();
    if (_settings.scriptCommands != nullptr) {
        // The match screen registers the script's picture probe once the main scene is built.
        _container.BindInstance<MatchScriptCommands>(Borrowed(*_settings.scriptCommands));
        // Paired with the SetProbeExpected(false) in the destructor; the commands object belongs
        // to the caller and outlives this host.
        _settings.scriptCommands->SetProbeExpected(true);
    }
    if (_settings.storeCommands != nullptr) {
        _container.BindInstance<StoreScriptCommands>(Borrowed(*_settings.storeCommands));
    }
}

void GameHost::SettleBackgroundWork() {
    _assets.WaitForDecodes();
    _backendTransport->WaitIdle();
}

// The order matters. The connection handler goes before the view it was given by reference, the
// scenes are unloaded while the container still has its services, and the container is disposed
// only after the futures scope built on it has ended. Audio closes after the container that handed
// it out.
GameHost::~GameHost() {
    if (_settings.scriptCommands != nullptr) {
        _settings.scriptCommands->SetProbeExpected(false);
    }
    _connectionHandler.reset();
    if (UIConnectionErrorView* view = _connectionView.Get()) {
        Node::Destroy(&view->GetNode());
    }
    // The consent service holds the dialog's pointer and a text lookup that captures this, so both
    // are withdrawn before the dialog is destroyed.
    _container.Resolve<ConsentService>()->SetAlert(nullptr, {});
    if (UIConsentDialog* dialog = _consentDialog.Get()) {
        Node::Destroy(&dialog->GetNode());
    }
    for (const auto name : {SceneManager::MAIN_SCENE, SceneManager::LOADING_SCENE}) {
        // Either scene may be absent, for instance when the run ends before the main scene has
        // loaded.
        if (_scenes.GetSceneByName(name) != nullptr) {
            _scenes.UnloadSceneAsync(name);
        }
    }
    // Flushes the nodes destroyed above now, while the container their components were built from
    // is still there.
    _stage.FlushDestroyed();
    _futures.reset();
    FuturePool::Free();
    _container.Dispose();
    _frame.Context().GetAudio().Close();
}

void GameHost::StartConnectionHandler() {
    UIConnectionErrorView* view = ConnectionErrorViewBuilder::Build(_stage, *_art);
    _connectionView = view;
    ConnectionHandler::Dependencies dependencies{
        *_container.Resolve<SignalBus>(),
        *_container.Resolve<PlayFabLogin>(),
        *_container.Resolve<IReachability>(),
        *view,
        [this] {
            // The texts are loaded on each call instead of once up front, so they follow the
            // preferences as they stand when the view needs them.
            const LocalisationTable texts = StartupTexts::Load(&_application.Prefs(), _assets);
            return UIConnectionErrorView::Texts{texts.Get("connection_error.header"), texts.Get("connection_error.message"),
                                                texts.Get("connection_error.retry"), texts.Get("connection_error.reload")};
        },
        [this] { RestartStartUp(); }};
    _connectionHandler = std::make_shared<ConnectionHandler>(std::move(dependencies));
    _connectionHandler->Start();
}

void GameHost::StartConsentDialog() {
    UIConsentDialog* dialog = ConsentDialogBuilder::Build(_stage, *_art);
    _consentDialog = dialog;
    _container.Resolve<ConsentService>()->SetAlert(dialog, [this](std::string_view key) {
        return StartupTexts::Load(&_application.Prefs(), _assets).Get(std::string(key));
    });
}

// Dropping both references first makes LoadingScreenReady false and MainSceneContainer null until
// the builders set them again. _startPending is left alone: a requested match that was already
// started is not started twice, while one still waiting starts after the reload.
void GameHost::RestartStartUp() {
    _loadingScreen = {};
    _mainContext = {};
    _scenes.LoadScene(SceneManager::LOADING_SCENE);
    _container.Resolve<PlayFabLogin>()->Reload();
}

bool GameHost::LoadingScreenReady() const {
    return _loadingScreen && _loadingScreen->IsGameLoaded();
}

void GameHost::Update() {
    if (_startPending && LoadingScreenReady()) {
        // Cleared before the attempt, so a request that fails, such as a picture missing from the
        // catalogue, is logged once and not retried every frame.
        _startPending = false;
        StartRequestedMatch();
    }
}

// Needs a ready loading screen, which Update has checked, and at least one of startLevel and
// startPicture. If both are set the level wins, because its branch returns first; a startLevel of
// 3 opens index 2.
void GameHost::StartRequestedMatch() {
    _loadingScreen->ProcessToGame();
    Container* scene = MainSceneContainer();
    if (scene == nullptr) {
        Log::Error("GameHost", "the main scene is not loaded: no match starts");
        return;
    }
    if (_settings.startLevel) {
        // Levels are numbered from 1 on the command line, as the player sees them.
        scene->Resolve<LevelController>()->OpenPlayView(*_settings.startLevel - 1);
        return;
    }
    // One picture as a level of one round, played as the frontier level without spending energy.
    const auto picture = scene->Resolve<PicturesDatabase>()->GetPicture(*_settings.startPicture);
    if (!picture) {
        Log::Error("GameHost", "no picture " + *_settings.startPicture + " in the catalogue");
        return;
    }
    LevelData level;
    // The round's count is the number of points in the picture, so a picture with 5 points makes a
    // round of 5.
    level.RoundsData.push_back(RoundData{{*picture}, static_cast<std::int32_t>(picture->Points.size())});
    const auto controller = scene->Resolve<GameplayController>();
    const std::int32_t number = scene->Resolve<LevelController>()->LastLevelNum();
    if (controller->Load(level, number)) {
        controller->Begin();
    }
}

// Looks the context up afresh on each call. The pointer belongs to the main scene, so callers must
// fetch it when they need it and not keep it across a scene change.
Container* GameHost::MainSceneContainer() const {
    const SceneContext* context = _mainContext.Get();
    return context != nullptr && context->HasContainer() ? &context->Get() : nullptr;
}

// The consent dialog is in place before the loading scene, whose screen is handed the consent
// service.
void GameHost::Start() {
    StartConsentDialog();
    _scenes.LoadScene(SceneManager::LOADING_SCENE);
    StartConnectionHandler();
}

// Only registers: the builders run later, when a scene is loaded. They capture this, which works
// because _scenes is a member and goes away with the host. The main scene's preloads are joined
// into one list from its sprites, the maps, the avatars and the sounds.
void GameHost::RegisterScenes() {
    _scenes.RegisterScene(
        std::string(SceneManager::LOADING_SCENE), [this](Scene& scene) { BuildLoadingScene(scene); },
        UiArt::Preloads(LoadingSceneBuilder::Sprites(), LoadingSceneBuilder::HalfSizeSprites()));
    auto mainPreloads = UiArt::Preloads(MainSceneBuilder::Sprites());
    for (auto& map : MapBuilder::Preloads()) {
        mainPreloads.push_back(std::move(map));
    }
    for (auto& avatar : AvatarSprites::Preloads()) {
        mainPreloads.push_back(std::move(avatar));
    }
    for (auto& sound : SoundLibrary::Preloads(_frame.Context().GetAudio())) {
        mainPreloads.push_back(std::move(sound));
    }
    _scenes.RegisterScene(
        std::string(SceneManager::MAIN_SCENE), [this](Scene& scene) { BuildMainScene(scene); },
        std::move(mainPreloads));
}

// Builds the screen, then configures it with callbacks instead of main scene objects, because
// those objects do not exist yet. The callbacks look the scene up each time they are called.
void GameHost::BuildLoadingScene(Scene& scene) {
    LoadingScreenSystem::Dependencies dependencies;
    dependencies.scenes = &_scenes;
    dependencies.signalBus = _container.Resolve<SignalBus>().get();
    dependencies.coroutines = _container.Resolve<CoroutineService>().get();
    dependencies.prefs = &_application.Prefs();
    dependencies.assets = &_assets;
    dependencies.consent = _container.Resolve<IConsentService>().get();
    dependencies.version = _application.Version();
    // The catalogue belongs to the main scene, which the loading screen is still loading.
    dependencies.picturesReady = [this] {
        // True only when the main scene has its container, a PicturesDatabase resolves from it and
        // that database is ready. TryResolve is used because being asked too early is normal here.
        Container* main = MainSceneContainer();
        const auto database = main != nullptr ? main->TryResolve<PicturesDatabase>() : nullptr;
        return database != nullptr && database->IsReady();
    };
    // A new player goes straight into the guided first match (a run asked to start a level or a picture
    // goes there instead).
    dependencies.coreTutorialDue = [this] {
        Container* main = MainSceneContainer();
        const auto tutorial = main != nullptr ? main->TryResolve<TutorialManager>() : nullptr;
        return !_startPending && tutorial != nullptr && tutorial->CheckCoreTutorial();
    };
    dependencies.configurationLoaded = [this] { return _container.Resolve<RemoteConfigController>()->DataLoaded; };
    dependencies.runCoreTutorial = [this] {
        if (Container* main = MainSceneContainer()) {
            main->Resolve<TutorialManager>()->RunCoreTutorial();
        }
    };
    const LoadingSceneBuilder::Screen screen = LoadingSceneBuilder::Build(_stage, scene, *_art);
    auto* system = screen.root->AddComponent<LoadingScreenSystem>();
    system->Configure({screen.view, screen.progressBar, screen.versionText, screen.playButton, screen.playButtonText,
                       screen.subtitleText, screen.signInButton, screen.signInButtonText},
                      {}, std::move(dependencies));
    _loadingScreen = system;

    // The configuration is fetched by a scene object of the loading scene, as soon as it is created.
    Node* configuration = _stage.CreateRoot("FirebaseSetup");
    // Each build of the loading scene creates this node anew, so a restart also gets a new
    // FirebaseSetup.
    scene.Adopt(configuration);
    configuration->AddComponent<FirebaseSetup>(
        *_container.Resolve<IRemoteConfigService>(), *_container.Resolve<RemoteConfigController>(),
        FirebaseSetup::Fallback{_container.Resolve<PackagedRemoteConfig>().get(), &Time::Clock()});
}

// Runs in a fixed order: the scene's container is created from the application's, the bindings go
// in, the scene is built from them, and the services start last, when the nodes they work with
// exist. UIGameplay is resolved only after the build for the same reason.
void GameHost::BuildMainScene(Scene& scene) {
    Node* contextNode = _stage.CreateRoot("MainContext");
    scene.Adopt(contextNode);
    auto* context = contextNode->AddComponent<SceneContext>();
    context->Create(_container);
    _mainContext = Ref<SceneContext>(context);
    Installer::InstallBindings(context->Get());
    MainSceneBuilder::Build(_stage, scene, *_art, context->Get());
    // The script's picture probe reads the match screen while it exists.
    const auto gameplay = context->Get().Resolve<UIGameplay>();
    gameplay->GetNode().AddComponent<MatchScriptProbe>()->Configure(gameplay.get(), context->Get());
    Installer::StartServices(context->Get());
}

} // namespace twinspot
