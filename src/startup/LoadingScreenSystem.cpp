/*
 * Runs the start of the game as one coroutine: consent, a pause, an additive load of the main
 * scene, the wait for the catalogue, and then either the play button or the guided first match.
 * Configure must come before Start, which hides the buttons and starts the routine. Both routes
 * pass through RaiseGameLoaded, which sets the loaded flag, and DisableLoadingScreen, which swaps
 * the scenes. On the ordinary route a click or a finished sign-in leads to the map through
 * ProcessToGame.
 */
#include "startup/LoadingScreenSystem.h"

#include <algorithm>

#include "core/futures/FuturePool.h"
#include "core/flow/FutureUtils.h"
#include "core/flow/WaitFramesFuture.h"
#include "core/flow/WaitFuture.h"
#include "core/flow/WaitWhileFuture.h"
#include "core/log/Log.h"
#include "core/loop/ICoroutineService.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "platform/consent/IConsentService.h"
#include "startup/StartupTexts.h"

namespace twinspot {
namespace {

constexpr float CONSENT_PAUSE_SECONDS = 0.5f;
// Loader progress is divided by this, so 0.45 shows as 0.3, and the scene load keeps the bar below
// 0.9 / 1.5 = 0.6.
constexpr float LOAD_SHARE = 1.5f;
constexpr float ACTIVATION_PROGRESS = 0.9f;
constexpr float CATALOGUE_STEP = 0.1f;
constexpr float ALMOST_DONE = 0.99f;
// The main scene is loaded by name but found again by this index, so Settings::sceneToLoad and the
// build order must agree.
constexpr int MAIN_SCENE_BUILD_INDEX = 1;

FuturePtr NextFrame() {
    return FuturePool::Take<WaitFramesFuture>()->Initialize(1.0f).Run().shared_from_this();
}

} // namespace

void LoadingScreenSystem::Configure(View view, Settings settings, Dependencies dependencies) {
    _view = std::move(view);
    _settings = std::move(settings);
    _dependencies = std::move(dependencies);
}

void LoadingScreenSystem::Start() {
    if (_view.versionText) {
        _view.versionText->SetText(_settings.versionPrefix + _dependencies.version);
    }
    LocaliseTexts();
    if (Button* play = _view.playButton.Get()) {
        play->GetNode().SetActive(false);
        play->OnClick().Add(this, &LoadingScreenSystem::ProcessToGame).Release();
    }
    if (Button* signIn = _view.signInButton.Get()) {
        signIn->GetNode().SetActive(false);
        signIn->OnClick().Add(this, &LoadingScreenSystem::OpenSaveProgressWindow).Release();
    }
    SetProgress(0.0f);
    StartLoading(_settings.sceneToLoad);
}

void LoadingScreenSystem::StartLoading(const std::string& sceneName) {
    if (_dependencies.coroutines == nullptr || _dependencies.scenes == nullptr) {
        Log::Error("LoadingScreenSystem", "not configured: nothing is loaded");
        return;
    }
    // An earlier load is stopped first, so that two routines do not drive the same bar and
    // buttons.
    _loading.Stop();
    _loading = _dependencies.coroutines->StartCoroutine(Loading(sceneName));
}

// sceneName is taken by value because the routine suspends: its frame keeps the copy, where a
// reference could outlive the caller's string.
Routine LoadingScreenSystem::Loading(std::string sceneName) {
    if (_dependencies.consent != nullptr) {
        // The flow may answer inside the call or frames later.
        auto answered = std::make_shared<bool>(false);
        // The flag is shared with the callback, which may fire after the routine was stopped. The
        // answer itself is ignored: loading goes on either way.
        _dependencies.consent->RunConsentFlow([answered](bool) { *answered = true; });
        if (!*answered) {
            // A named future: a temporary with a capturing lambda in the co_yield expression is torn down
            // twice by the compiler's coroutine frame.
            const auto wait = FutureUtils::WaitWhile([answered] { return *answered; });
            wait->Run();
            co_yield *wait;
        }
    }
    co_yield FuturePool::Take<WaitFuture>()->Initialize(CONSENT_PAUSE_SECONDS, false).Run();

    const SceneHandle operation = _dependencies.scenes->LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    operation->SetAllowSceneActivation(false);
    SetProgress(0.0f);
    // Activation is held back here, so the loop leaves at 0.9 instead of waiting for IsDone, which
    // is awaited after activation is allowed.
    while (!operation->IsDone() && operation->Progress() < ACTIVATION_PROGRESS) {
        SetProgress(std::clamp(operation->Progress() / LOAD_SHARE, 0.0f, 1.0f));
        co_yield NextFrame();
    }
    operation->SetAllowSceneActivation(true);
    while (!operation->IsDone()) {
        co_yield NextFrame();
    }
    // A finished operation may still have failed. The routine then ends without RaiseGameLoaded,
    // so the play button is not offered.
    if (operation->Failed()) {
        Log::Error("LoadingScreenSystem", "the scene " + sceneName + " could not be loaded");
        co_return;
    }

    // Added to the last value shown: a final reading of 0.84 left 0.56, so the bar moves to 0.66.
    SetProgress(_progress + CATALOGUE_STEP);
    if (_dependencies.picturesReady) {
        // Completes on the first frame the catalogue is ready.
        co_yield FuturePool::Take<WaitWhileFuture>()->Initialize([this] { return _dependencies.picturesReady(); }).Run();
    }
    SetProgress(ALMOST_DONE);
    if (_dependencies.coreTutorialDue && _dependencies.coreTutorialDue()) {
        if (Button* play = _view.playButton.Get()) {
            play->GetNode().SetActive(false);
        }
        if (_dependencies.configurationLoaded) {
            co_yield FuturePool::Take<WaitWhileFuture>()
                ->Initialize([this] { return _dependencies.configurationLoaded(); })
                .Run();
        }
        SetProgress(1.0f);
        co_yield NextFrame();
        // The catalogue is asked again after the wait for the configuration, so the guided match
        // starts only when it is ready at that point too.
        if (_dependencies.picturesReady) {
            co_yield FuturePool::Take<WaitWhileFuture>()->Initialize([this] { return _dependencies.picturesReady(); }).Run();
        }
        if (_dependencies.runCoreTutorial) {
            _dependencies.runCoreTutorial();
        }
        co_yield FuturePool::Take<WaitFuture>()->Initialize(CORE_TUTORIAL_DELAY, false).Run();
        // No map signal: the player is in the match.
        DisableLoadingScreen();
        RaiseGameLoaded(false);
        co_return;
    }
    SetProgress(1.0f);
    RaiseGameLoaded(true);
}

void LoadingScreenSystem::RaiseGameLoaded(bool showPlayButton) {
    // Set before the interface event, so a listener that checks IsGameLoaded sees true.
    _gameLoaded = true;
    if (Button* play = _view.playButton.Get()) {
        play->GetNode().SetActive(showPlayButton);
    }
    // The main scene is built now: its sign-in window, if it has one, listens.
    SignalBus* bus = _dependencies.signalBus;
    // A new player goes straight into the guided match: neither button is offered.
    const bool signIn =
        showPlayButton && bus != nullptr && bus->SubscriberCount<OpenLoadingSaveProgressSignal>() > 0;
    if (Button* button = _view.signInButton.Get()) {
        button->GetNode().SetActive(signIn);
    }
    if (signIn) {
        _signedIn = bus->Subscribe<LoadingSignInDoneSignal>(this, &LoadingScreenSystem::OnSignedIn);
    }
    if (_dependencies.interfaceEvent) {
        _dependencies.interfaceEvent(GAME_LOADED_EVENT);
    }
}

void LoadingScreenSystem::ProcessToGame() {
    // The scenes are switched before the signal goes out, so listeners that act at once do so with
    // the main scene active.
    DisableLoadingScreen();
    if (_dependencies.signalBus != nullptr) {
        _dependencies.signalBus->Fire(EnterGlobalMapSignal{});
    }
}

void LoadingScreenSystem::OpenSaveProgressWindow() {
    if (_dependencies.signalBus != nullptr) {
        _dependencies.signalBus->Fire(OpenLoadingSaveProgressSignal{});
    }
}

void LoadingScreenSystem::OnSignedIn(const LoadingSignInDoneSignal&) {
    // Disconnected first, so a repeated sign-in signal does not enter the map a second time.
    _signedIn.Disconnect();
    ProcessToGame();
}

void LoadingScreenSystem::DisableLoadingScreen() {
    if (_view.loadingView) {
        _view.loadingView->SetActive(false);
    }
    // Needs a configured SceneManager. The main scene is made active before the loading scene is
    // unloaded, so the active scene is not the one going away.
    SceneManager& scenes = *_dependencies.scenes;
    if (Scene* main = scenes.GetSceneByBuildIndex(MAIN_SCENE_BUILD_INDEX)) {
        scenes.SetActiveScene(main->Name());
    }
    scenes.UnloadSceneAsync(SceneManager::LOADING_SCENE);
}

void LoadingScreenSystem::SetProgress(float value) {
    // Kept even without a bar, since Loading adds its catalogue step to this value.
    _progress = value;
    if (_view.progressBar) {
        _view.progressBar->SetFillAmount(value);
    }
}

void LoadingScreenSystem::LocaliseTexts() {
    if (_dependencies.assets == nullptr) {
        return;
    }
    const LocalisationTable table = StartupTexts::Load(_dependencies.prefs, *_dependencies.assets, _settings.localisationPath);
    if (_view.playButtonText) {
        _view.playButtonText->SetText(table.Get(PLAY_BUTTON_KEY));
    }
    if (_view.subtitleText) {
        _view.subtitleText->SetText(table.Get(SUBTITLE_KEY));
    }
    if (_view.signInButtonText) {
        _view.signInButtonText->SetText(table.Get(SIGN_IN_BUTTON_KEY));
    }
}

} // namespace twinspot
