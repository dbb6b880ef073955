/*
 * Runs the loading screen from the consent question to the play button, with time moved by hand.
 * Every test advances through Frame, which steps the clock, the queue, the scene manager, the
 * loops and the stage in a fixed order and then notes the progress bar. Tests steer the flow with
 * two switches, the held consent answer and the picturesReady flag, and read the results from the
 * scene nodes, the recorded events and the time at which the main scene was built.
 */
#include "startup/LoadingScreenSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/time/IClock.h"
#include "core/timers/TimersService.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "core/signals/SignalBus.h"
#include "platform/consent/IConsentService.h"

namespace twinspot {
namespace {

// At this step 120 frames are two seconds of game time and 30 frames are half a second.
constexpr float FRAME = 1.0f / 60.0f;

// A consent flow that answers when the test says.
class HeldConsent final : public IConsentService {
public:
    void RunConsentFlow(Delegate<void(bool granted)> done) override {
        ++asked;
        // Only stored: the flow stays open until Answer, which therefore has to come after this
        // call.
        _done = std::move(done);
    }
    bool IsConsentGiven() const override { return answered; }
    void Answer() {
        answered = true;
        // The flag is set first so that the callback already sees consent as given, and the
        // delegate is moved out before it is called so that one answer cannot be delivered twice.
        std::exchange(_done, {})(true);
    }
    int asked = 0;
    bool answered = false;

private:
    Delegate<void(bool)> _done;
};

// The loading scene's system over a scene manager whose main scene is built on demand, on a clock the
// test advances frame by frame.
class LoadingScreenSystemTest : public ::testing::Test {
protected:
    LoadingScreenSystemTest() {
        container.BindInstance<GameLoopService>(loop);
        container.BindInstance<TimersService, ITimersService>(timers);
        timers->Run();
        // The pool is reached through static calls, so what an earlier test left there would
        // outlast its fixture. It is emptied before this fixture's scope is opened and again in
        // the destructor.
        FuturePool::Free();
        futures.emplace(container);
        // Written before the system is configured, because the captions the tests compare are read
        // from this folder through the assets.
        folder.WriteFile("Localisation/English.json",
                         R"({"start_window.play.button": "Play", "start_window.subtitle": "find the differences",)"
                         R"( "start_window.sign_in.button": "Sign in"})");
        scenes.RegisterScene(std::string(SceneManager::LOADING_SCENE), [](Scene&) {});
        // Stores the time of the build instead of a flag, which lets a test measure the pause
        // between the answer and the scene.
        scenes.RegisterScene(std::string(SceneManager::MAIN_SCENE), [this](Scene&) { mainBuiltAt = clock.RealTime(); });
        scenes.LoadScene(SceneManager::LOADING_SCENE);

        Node* root = engine.GetStage().CreateRoot("LoadingCanvas");
        view = root->AddChild("LoadingView");
        bar = view->AddChild("ProgressFill")->AddComponent<Image>();
        subtitle = view->AddChild("Subtitle")->AddComponent<Text>();
        Node* playNode = view->AddChild("PlayButton");
        play = playNode->AddComponent<Button>();
        playText = playNode->AddChild("Caption")->AddComponent<Text>();
        Node* signInNode = view->AddChild("SignInButton");
        signIn = signInNode->AddComponent<Button>();
        signInText = signInNode->AddChild("Caption")->AddComponent<Text>();
        bus.Declare<EnterGlobalMapSignal>();
        bus.Declare<OpenLoadingSaveProgressSignal>();
        bus.Declare<LoadingSignInDoneSignal>();

        LoadingScreenSystem::Dependencies dependencies;
        dependencies.scenes = &scenes;
        dependencies.signalBus = &bus;
        dependencies.coroutines = &coroutines;
        dependencies.assets = &assets;
        dependencies.consent = &consent;
        dependencies.version = "1.2.3";
        // Asks the fixture's flag on each call, so a test can make the pictures ready in the
        // middle of a run.
        dependencies.picturesReady = [this] { return picturesReady; };
        dependencies.interfaceEvent = [this](const std::string& event) { events.push_back(event); };
        system = root->AddComponent<LoadingScreenSystem>();
        system->Configure({view, bar, nullptr, play, playText, subtitle, signIn, signInText}, {}, std::move(dependencies));
    }
    ~LoadingScreenSystemTest() override {
        // Coroutines are stopped first, while the scene, the signal bus and the other members they
        // may use still exist; the future scope is closed before the pool is emptied.
        coroutines.Dispose();
        futures.reset();
        FuturePool::Free();
        timers->Dispose();
    }

    void Frame() {
        // The clock moves first so that everything below sees the same new time. The queue is
        // drained ahead of the scene manager, which lets a load completed there be noticed in the
        // same frame.
        clock.Advance(FRAME);
        queue.Drain();
        scenes.Update();
        loop->RunFrame();
        coroutines.RunFrame();
        engine.GetStage().RunFrame();
        // Taken last, so each entry is the value the bar holds at the end of its frame.
        progress.push_back(system->Progress());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Declared first because the loop, the timers and the coroutines are all constructed on this
    // clock.
    ManualClock clock;
    std::shared_ptr<GameLoopService> loop = std::make_shared<GameLoopService>(clock);
    std::shared_ptr<TimersService> timers = std::make_shared<TimersService>(clock, loop);
    Container container;
    // Optional because the scope can only be opened once the constructor has bound the services in
    // the container.
    std::optional<FuturePool::ContainerScope> futures;
    CoroutineService coroutines{clock};
    test::TempFolder folder;
    MainThreadQueue queue;
    Addressables assets{folder.Path(), queue};
    EngineContext engine;
    SceneManager scenes{assets, engine.GetStage()};
    HeldConsent consent;

    Node* view = nullptr;
    Image* bar = nullptr;
    Text* subtitle = nullptr;
    Button* play = nullptr;
    Text* playText = nullptr;
    Button* signIn = nullptr;
    Text* signInText = nullptr;
    SignalBus bus;
    LoadingScreenSystem* system = nullptr;

    bool picturesReady = false;
    std::optional<double> mainBuiltAt;
    std::vector<std::string> events;
    std::vector<float> progress;
};

TEST_F(LoadingScreenSystemTest, ConsentThenAPauseThenTheSceneThenTheCatalogueThenGameLoaded) {
    Frames(120);
    EXPECT_EQ(consent.asked, 1) << "the consent flow comes first";
    EXPECT_FALSE(mainBuiltAt.has_value()) << "nothing loads while the player has not answered";
    EXPECT_FALSE(play->GetNode().ActiveSelf());
    EXPECT_EQ(playText->GetText(), "Play");
    EXPECT_EQ(subtitle->GetText(), "find the differences") << "the subtitle is localised";

    const double answeredAt = clock.RealTime();
    consent.Answer();
    Frames(120);
    ASSERT_TRUE(mainBuiltAt.has_value());
    // The small tolerance absorbs rounding, as the clock is advanced by a float fraction of a
    // second many times.
    EXPECT_GE(*mainBuiltAt - answeredAt, 0.5 - 1e-6) << "half a second after the answer";
    // Waiting for the catalogue: the bar stands a tenth above where the scene load left it.
    const float waiting = system->Progress();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(play->GetNode().ActiveSelf());
    // Ends up as the last recorded value below the waiting level, which is where the bar stood
    // just before its final step. With a full scene load that is 0.9 / 1.5 = 0.6, and the waiting
    // level is then 0.7. The loop also shows that the bar never stood higher than it does now.
    float beforeCatalogue = 0.0f;
    for (const float p : progress) {
        EXPECT_LE(p, waiting + 1e-6f);
        if (p < waiting - 1e-6f) {
            beforeCatalogue = p;
        }
    }
    EXPECT_LE(beforeCatalogue, 0.6f + 1e-6f) << "the scene load fills at most 0.9 / 1.5 of the bar";
    EXPECT_NEAR(waiting, beforeCatalogue + 0.1f, 1e-5f);

    picturesReady = true;
    Frames(3);
    EXPECT_FLOAT_EQ(system->Progress(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{LoadingScreenSystem::GAME_LOADED_EVENT}));
    EXPECT_TRUE(play->GetNode().ActiveSelf()) << "the play button appears";
    EXPECT_FALSE(signIn->GetNode().ActiveSelf()) << "no sign-in window listens";
    EXPECT_TRUE(view->ActiveSelf()) << "the loading screen stays until the player presses play";
    Frames(60);
    EXPECT_EQ(events.size(), 1U) << "raised once";
}

// With a sign-in window listening, the sign-in button shows with the play button and opens it; a sign-in from
// that window takes the player to the map as the play button does.
TEST_F(LoadingScreenSystemTest, SignInButtonOpensTheListeningWindowAndItsSignInLeavesForTheMap) {
    int opened = 0;
    int entered = 0;
    // This subscription is what lets the sign-in button appear: the test above has no listener and
    // finds the button hidden.
    const Connection open =
        bus.Subscribe<OpenLoadingSaveProgressSignal>([&](const OpenLoadingSaveProgressSignal&) { ++opened; });
    const Connection map = bus.Subscribe<EnterGlobalMapSignal>([&](const EnterGlobalMapSignal&) { ++entered; });
    // Sent too early on purpose, before consent. It must not be remembered and followed once the
    // game has loaded, which the zero count further down confirms.
    bus.Fire(LoadingSignInDoneSignal{});
    Frames(2);
    consent.Answer();
    picturesReady = true;
    // Twenty frames are a third of a second, still inside the half-second pause after the answer,
    // so the main scene cannot be loaded yet although the pictures are ready.
    Frames(20);
    EXPECT_FALSE(signIn->GetNode().ActiveSelf()) << "not before the game has loaded";
    Frames(180);
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(signInText->GetText(), "Sign in");
    ASSERT_TRUE(signIn->GetNode().ActiveSelf());
    EXPECT_EQ(entered, 0) << "a sign-in before the game loaded is not followed";

    signIn->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(view->ActiveSelf()) << "the window opens over the loading screen";
    bus.Fire(LoadingSignInDoneSignal{});
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(entered, 1);
    // The first signal has already left for the map, so a repeated one must not enter it again.
    bus.Fire(LoadingSignInDoneSignal{});
    EXPECT_EQ(entered, 1) << "once";
}

} // namespace
} // namespace twinspot
