/*
 * Checks that the loading system reports scene loads in the log and passes on changes of the
 * active scene. One scene is loaded directly and a second additively over several frames, then the
 * second is made active, and the log and the recorded names are compared after each step.
 */
#include "startup/LoadingSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/frame/EngineContext.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace twinspot {
namespace {

TEST(LoadingSystem, LogsEachLoadedSceneAndRaisesEachChangeOfTheActiveOne) {
    test::TempFolder folder;
    MainThreadQueue queue;
    Addressables assets(folder.Path(), queue);
    EngineContext engine;
    SceneManager scenes(assets, engine.GetStage());
    scenes.RegisterScene(std::string(SceneManager::LOADING_SCENE), [](Scene&) {});
    scenes.RegisterScene(std::string(SceneManager::MAIN_SCENE), [](Scene&) {});
    LoadingSystem system(scenes);
    std::vector<std::string> changes;
    // The handler accepts a null scene and records it as "none", so a change to no scene would
    // show up in the list.
    system.SceneChanged().Add([&](Scene* scene) { changes.push_back(scene != nullptr ? scene->Name() : "none"); }).Release();

    ScopedLogCapture log;
    scenes.LoadScene(SceneManager::LOADING_SCENE);
    EXPECT_TRUE(log.Contains("[LoadingSystem] Scene loaded: LoadingScene"));
    const SceneHandle main = scenes.LoadSceneAsync(SceneManager::MAIN_SCENE, LoadSceneMode::Additive);
    // The frame limit makes a load that never completes fail at the assertion below instead of
    // hanging the test.
    for (int frame = 0; frame < 100 && !main->IsDone(); ++frame) {
        queue.Drain();
        scenes.Update();
    }
    ASSERT_TRUE(main->IsDone());
    EXPECT_TRUE(log.Contains("[LoadingSystem] Scene loaded: Main"));
    EXPECT_EQ(changes, (std::vector<std::string>{"LoadingScene"})) << "an additive load keeps the active scene";

    scenes.SetActiveScene(SceneManager::MAIN_SCENE);
    EXPECT_TRUE(log.Contains("Active scene changed from LoadingScene to Main"));
    EXPECT_EQ(changes, (std::vector<std::string>{"LoadingScene", "Main"}));
}

} // namespace
} // namespace twinspot
