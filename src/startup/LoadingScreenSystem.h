#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Addressables;
class Button;
class Image;
class Node;
class PlayerPrefs;
class SceneManager;
class SignalBus;
class Text;
class ICoroutineService;
class IConsentService;
class RemoteConfigController;
struct LoadingSignInDoneSignal;

// The loading scene's one system: the loading screen with its progress bar, the consent flow, the
// background load of the main scene, the wait for the pictures catalogue, and the play button that takes
// the player to the map (as does a sign-in from the loading screen's save-progress window). A new player
// never sees that button nor the map: the guided first match starts by itself, and the loading screen
// leaves CORE_TUTORIAL_DELAY seconds later, over the running match.
class LoadingScreenSystem final : public ComponentOf<LoadingScreenSystem, DisposableBehaviour> {
public:
    static constexpr const char* GAME_LOADED_EVENT = "GameLoaded";
    static constexpr const char* PLAY_BUTTON_KEY = "start_window.play.button";
    static constexpr const char* SUBTITLE_KEY = "start_window.subtitle";
    static constexpr const char* SIGN_IN_BUTTON_KEY = "start_window.sign_in.button";
    static constexpr float CORE_TUTORIAL_DELAY = 2.0f;

    // The scene values: the view, its elements, and where things are.
    struct View {
        Ref<Node> loadingView;
        Ref<Image> progressBar;
        Ref<Text> versionText;
        Ref<Button> playButton;
        Ref<Text> playButtonText;
        Ref<Text> subtitleText;
        // Shown with the play button while the main scene offers a sign-in window for the loading screen.
        Ref<Button> signInButton;
        Ref<Text> signInButtonText;
    };
    struct Settings {
        std::string sceneToLoad = "Main";
        std::string versionPrefix = "v";
        // The resource folder of the language texts.
        std::string localisationPath = "Localisation/";
    };
    // What the system works with; the main scene's catalogue is known only once that scene is built.
    struct Dependencies {
        SceneManager* scenes = nullptr;
        SignalBus* signalBus = nullptr;
        ICoroutineService* coroutines = nullptr;
        PlayerPrefs* prefs = nullptr;
        Addressables* assets = nullptr;
        // Asked first; the loading goes on once its flow has ended.
        IConsentService* consent = nullptr;
        std::string version;
        std::function<bool()> picturesReady;
        // The new player's route: whether the guided first match is due, whether the configuration has
        // arrived, and the start of that match (the main scene's tutorial).
        std::function<bool()> coreTutorialDue;
        std::function<bool()> configurationLoaded;
        std::function<void()> runCoreTutorial;
        // Runs when the interface event is raised (scripts and tests watch for it).
        std::function<void(const std::string&)> interfaceEvent;
    };

    void Configure(View view, Settings settings, Dependencies dependencies);

    void ProcessToGame();
    void DisableLoadingScreen();
    // The sign-in button: opens the save-progress window over the loading screen.
    void OpenSaveProgressWindow();
    void StartLoading(const std::string& sceneName);

    float Progress() const { return _progress; }
    bool IsGameLoaded() const { return _gameLoaded; }

protected:
    void Start() override;

private:
    Routine Loading(std::string sceneName);
    void SetProgress(float value);
    void LocaliseTexts();
    void RaiseGameLoaded(bool showPlayButton);
    void OnSignedIn(const LoadingSignInDoneSignal&);

    View _view;
    Settings _settings;
    Dependencies _dependencies;
    CoroutineHandle _loading;
    Fresh<Connection> _signedIn;
    float _progress = 0.0f;
    bool _gameLoaded = false;
};

} // namespace twinspot
