/*
 * Drives scene loading, activation and unloading frame by frame against real files in a temporary
 * folder. Two scenes are registered: a loading scene without preloads and a main scene that
 * preloads two assets, whose decoders block on gates the tests open. That makes the progress
 * between the two assets observable. Frame pumps the queue, the scene manager and the stage in
 * turn, and tests either count frames or poll with FramesUntil while workers finish.
 */
#include "engine/frame/EngineContext.h"
#include "engine/scenes/SceneManager.h"

#include <future>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/log/Log.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

// Empty result type for the decoder: the tests care when an asset arrives, not what it holds.
struct Blob {};

// The members depend on their order: the content folder and queue precede the assets built from
// them, the engine precedes the reference to its stage, and each gate precedes the future taken
// from it.
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        _content.WriteFile("a.bin", "a");
        _content.WriteFile("b.bin", "b");
        // Decodes that finish only when the test says so, to see progress between them.
        _assets.RegisterDecoder<Blob>([this](const AssetSource& source, std::atomic<float>&, std::string&) {
            (source.address == "a.bin" ? _releaseA : _releaseB).wait();
            // The decoder hands back a type-erased pointer; the shared pointer still destroys the
            // object as a Blob.
            return std::static_pointer_cast<void>(std::make_shared<Blob>());
        });
        // Registration order sets the build index, so this scene is 0 and the main scene 1. Tests
        // that load by number rely on it.
        _loadingIndex = _scenes.RegisterScene(std::string(SceneManager::LOADING_SCENE), [this](Scene&) {
            ++_loadingBuilds;
            _stage.CreateRoot("LoadingCanvas");
        });
        _mainIndex = _scenes.RegisterScene(
            std::string(SceneManager::MAIN_SCENE),
            [this](Scene&) {
                ++_mainBuilds;
                _stage.CreateRoot("MapCanvas")->AddChild("PlayButton");
                _stage.CreateRoot("WindowsCanvas");
            },
            {[](Addressables& assets) { return assets.LoadAssetAsync<Blob>("a.bin"); },
             [](Addressables& assets) { return assets.LoadAssetAsync<Blob>("b.bin"); }});
    }

    ~SceneManagerTest() override {
        ReleaseDecodes();
    }

    // Setting a promise twice throws, so the flags make this callable at any point, including from
    // the destructor after a test has opened a gate itself. Code that sets a gate directly must
    // set its flag too.
    void ReleaseDecodes() {
        if (!_releasedA) {
            _gateA.set_value();
            _releasedA = true;
        }
        if (!_releasedB) {
            _gateB.set_value();
            _releasedB = true;
        }
    }

    // One frame: worker results reach the main thread, scenes advance, components run.
    void Frame() {
        // Draining first lets results that have arrived count in this frame's scene update. The
        // stage comes last, so nodes marked for destruction go after the scenes have advanced.
        _queue.Drain();
        _scenes.Update();
        _stage.RunFrame();
    }

    template <class Condition>
    bool FramesUntil(Condition condition) {
        // The limit turns a load that never finishes into a failed assertion instead of a hang.
        // The condition is tested before each frame, so one that already holds runs none, and once
        // more for the result, so it must be free of side effects.
        for (int i = 0; i < 10000 && !condition(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }

    test::TempFolder _content;
    MainThreadQueue _queue;
    Addressables _assets{_content.Path(), _queue};
    EngineContext _engine;
    Stage& _stage = _engine.GetStage();
    SceneManager _scenes{_assets, _stage};
    std::promise<void> _gateA;
    std::promise<void> _gateB;
    std::shared_future<void> _releaseA = _gateA.get_future().share();
    std::shared_future<void> _releaseB = _gateB.get_future().share();
    bool _releasedA = false;
    bool _releasedB = false;
    int _loadingIndex = -1;
    int _mainIndex = -1;
    int _loadingBuilds = 0;
    int _mainBuilds = 0;
};

TEST_F(SceneManagerTest, BuildIndexesFollowRegistration) {
    EXPECT_EQ(_loadingIndex, 0);
    EXPECT_EQ(_mainIndex, 1);
    EXPECT_EQ(_scenes.SceneCountInBuildSettings(), 2u);
    ScopedLogCapture log;
    // A duplicate name is refused with -1 and takes up no index.
    EXPECT_EQ(_scenes.RegisterScene("Main", [](Scene&) {}), -1);
    EXPECT_TRUE(log.Contains("already registered"));
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
    // This load completes without a Frame, and before the listener below is added, so loaded sees
    // only Main.
    _scenes.LoadScene(0);
    ASSERT_NE(_scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(_scenes.GetActiveScene()->Name(), "LoadingScene");

    std::vector<std::string> loaded;
    _scenes.OnSceneLoaded().Add([&](Scene& scene) { loaded.push_back(scene.Name()); }).Release();
    const SceneHandle load = _scenes.LoadSceneAsync("Main", LoadSceneMode::Additive);
    // Set before any frame runs, so the load cannot activate ahead of the checks.
    load->SetAllowSceneActivation(false);
    int completions = 0;
    const Connection listening = load->AddCompletedListener([&](SceneOperation& op) {
        ++completions;
        EXPECT_TRUE(op.IsDone());
    });
    EXPECT_EQ(load->Progress(), 0.0f);

    Frame();
    EXPECT_EQ(load->Progress(), 0.0f) << "both assets are still decoding";
    _gateA.set_value();
    _releasedA = true;
    ASSERT_TRUE(FramesUntil([&] { return load->Progress() > 0.0f; }));
    // Loading fills the range up to 0.9 and activation the rest: one of two assets gives 0.5 * 0.9
    // = 0.45.
    EXPECT_FLOAT_EQ(load->Progress(), 0.45f) << "one of two assets has arrived";

    _gateB.set_value();
    _releasedB = true;
    ASSERT_TRUE(FramesUntil([&] { return load->Progress() >= SceneOperation::READY_PROGRESS; }));
    // Extra frames show that the hold lasts, rather than that activation is merely a frame late.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "held at 0.9 while activation is held back";
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(_mainBuilds, 0) << "no node of the scene exists before activation";
    EXPECT_EQ(_scenes.GetSceneByName("Main"), nullptr);

    load->SetAllowSceneActivation(true);
    // A single frame is enough to build the scene, mark the operation done and notify both
    // listeners.
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(_mainBuilds, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});

    Scene* main = _scenes.GetSceneByName("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->BuildIndex(), 1);
    ASSERT_EQ(main->Roots().size(), 2u);
    EXPECT_EQ(main->Roots()[0]->Name(), "MapCanvas");
    EXPECT_NE(main->FindRoot("WindowsCanvas"), nullptr);
    EXPECT_EQ(_scenes.GetActiveScene()->Name(), "LoadingScene") << "an additive load does not take over";
    EXPECT_EQ(_assets.LiveCount(), 0u) << "the preloaded assets are given back after the build";
}

TEST_F(SceneManagerTest, LeavingTheLoadingScene) {
    // The gates must be open first: the plain LoadScene of Main below finishes without a Frame,
    // and that includes its two preloads.
    ReleaseDecodes();
    _scenes.LoadScene("LoadingScene");
    _scenes.LoadScene("Main", LoadSceneMode::Additive);
    Node* loadingCanvas = _scenes.GetSceneByName("LoadingScene")->FindRoot("LoadingCanvas");
    ASSERT_NE(loadingCanvas, nullptr);
    // A weak reference, so the test can watch the node go without keeping it alive.
    Ref<Node> loadingRef(loadingCanvas);

    std::vector<std::pair<std::string, std::string>> changes;
    _scenes.OnActiveSceneChanged().Add([&](Scene* previous, Scene* next) {
                                      changes.emplace_back(previous ? previous->Name() : "", next ? next->Name() : "");
                                  })
        .Release();
    std::vector<std::string> unloaded;
    _scenes.OnSceneUnloaded().Add([&](const std::string& name) { unloaded.push_back(name); }).Release();

    const SceneHandle unload = _scenes.UnloadSceneAsync("LoadingScene");
    // The active scene moves while the unload is still pending. The unload then has no active
    // scene to replace, so only this one change is reported.
    EXPECT_TRUE(_scenes.SetActiveScene("Main"));
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(loadingRef.IsAlive()) << "nodes go at the end of the frame";
    Frame();
    EXPECT_FALSE(loadingRef.IsAlive());
    // The nodes go in the stage's part of the first Frame, after the scene manager has updated, so
    // the operation gets another frame to finish.
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(_scenes.SceneCount(), 1u);
    EXPECT_EQ(_scenes.GetActiveScene()->Name(), "Main");
    EXPECT_EQ(unloaded, std::vector<std::string>{"LoadingScene"});
    ASSERT_EQ(changes.size(), 1u) << "the active scene had already moved to Main";
    EXPECT_EQ(changes[0], std::make_pair(std::string("LoadingScene"), std::string("Main")));
}

TEST_F(SceneManagerTest, ASingleLoadReplacesEveryScene) {
    ReleaseDecodes();
    _scenes.LoadScene("LoadingScene");
    _scenes.LoadScene("Main", LoadSceneMode::Additive);
    Ref<Node> map(_scenes.GetSceneByName("Main")->FindRoot("MapCanvas"));

    // Scene 0 is already loaded, yet a Single load builds it afresh: the build count reaches 2,
    // and the one root left is the new canvas.
    const SceneHandle reload = _scenes.LoadSceneAsync(0, LoadSceneMode::Single);
    ASSERT_TRUE(FramesUntil([&] { return reload->IsDone(); }));
    Frame();
    EXPECT_EQ(_scenes.SceneCount(), 1u);
    EXPECT_EQ(_scenes.GetActiveScene()->Name(), "LoadingScene");
    EXPECT_EQ(_loadingBuilds, 2);
    EXPECT_FALSE(map.IsAlive());
    EXPECT_EQ(_scenes.GetActiveScene()->Roots().size(), 1u);
}

TEST_F(SceneManagerTest, LoadsActivateInTheOrderTheyWereAskedFor) {
    ReleaseDecodes();
    const SceneHandle first = _scenes.LoadSceneAsync("LoadingScene");
    first->SetAllowSceneActivation(false);
    // Loads without a mode are additive here: once both are done, LoadingScene is still the active
    // scene.
    const SceneHandle second = _scenes.LoadSceneAsync("Main");
    // Gives Main time to get its assets, so that only the held load ahead of it keeps it back. The
    // extra Frame after the loop is its chance to activate out of turn.
    for (int i = 0; i < 50 && second->Progress() < SceneOperation::READY_PROGRESS; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frame();
    EXPECT_FALSE(second->IsDone()) << "waits behind the held load";
    first->SetAllowSceneActivation(true);
    ASSERT_TRUE(FramesUntil([&] { return second->IsDone(); }));
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(_scenes.GetActiveScene()->Name(), "LoadingScene");
}

TEST_F(SceneManagerTest, MistakesEndAtOnceAndAreLogged) {
    ReleaseDecodes();
    ScopedLogCapture log;
    const SceneHandle unknown = _scenes.LoadSceneAsync("Shop");
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_TRUE(unknown->Failed());
    EXPECT_TRUE(log.Contains("No scene Shop"));
    // Failed requests still return an operation, already done, so callers can query it without a
    // null check.
    EXPECT_TRUE(_scenes.LoadScene(7)->Failed());
    EXPECT_TRUE(_scenes.UnloadSceneAsync("Main")->Failed());
    EXPECT_FALSE(_scenes.SetActiveScene("Main"));

    _scenes.LoadScene("LoadingScene");
    EXPECT_TRUE(_scenes.LoadSceneAsync("LoadingScene")->Failed()) << "one instance per scene";
    // One error each for the unknown name, the index out of range, unloading and activating a
    // scene that is not loaded, and the second load of LoadingScene. The valid load in between
    // adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
}

} // namespace
} // namespace twinspot
