/*
 * Gives asset tests a real asset manager and store that work on files in a temporary folder, with
 * time moving only when a test asks for it. Services are bound into one container, and the manager
 * is injected from it once the preferences and the store are there. Tests write content files,
 * request assets, and then call Frame or RunUntil to let loads finish. Calling MakeStore again
 * plays the part of a program restart.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "assets/AssetsManager.h"
#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/time/IClock.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot::test {

// The asset manager over an addressable store on a temporary content folder, on a hand-driven clock.
class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "data");
        std::filesystem::create_directories(folder.Path() / "content");
        loop = std::make_shared<GameLoopService>(clock);
        container.BindInstance<GameLoopService>(loop);
        coroutines = std::make_shared<CoroutineService>(clock);
        container.BindInstance<CoroutineService, ICoroutineService>(coroutines);
        FuturePool::Free(); // pooled futures keep the game loop they were made with
        futures.emplace(container);
        MakeStore();
    }

    void TearDown() override {
        futures.reset();
        FuturePool::Free();
    }

    // A new run: a fresh store, preferences read from the same folder, a new manager.
    void MakeStore() {
        // The old manager is disposed before its store and preferences are replaced, and the
        // preferences are saved before a new object reads the same folder. Without that save,
        // values set since the last one would be missing in the new run.
        if (manager) {
            manager->Dispose();
        }
        if (prefs) {
            prefs->Save();
        }
        prefs = std::make_shared<PlayerPrefs>(folder.Path() / "data");
        container.BindInstance<PlayerPrefs>(prefs);
        store = std::make_shared<Addressables>(folder.Path() / "content", mainThread, 1);
        container.BindInstance<Addressables>(store);
        manager = std::make_shared<AssetsManager>();
        container.Inject(*manager);
    }

    // Waiting for the decodes first and then draining the queue makes their results reach the main
    // thread within this same frame, so tests do not depend on how fast the worker is.
    void Frame() {
        clock.Advance(1.0f / 60.0f);
        store->WaitForDecodes();
        mainThread.Drain();
        loop->RunFrame();
        coroutines->RunFrame();
    }

    // Checks before each frame and once more after the last, so a condition that already holds
    // costs no frame. The default of 600 frames is ten seconds on the test clock.
    template <class Done>
    bool RunUntil(Done done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frame();
        }
        return done();
    }

    void WriteText(const std::string& address, const std::string& text) { folder.WriteFile("content/" + address, text); }

    TempFolder folder;
    ManualClock clock;
    MainThreadQueue mainThread;
    std::shared_ptr<GameLoopService> loop;
    std::shared_ptr<CoroutineService> coroutines;
    std::shared_ptr<PlayerPrefs> prefs;
    std::shared_ptr<Addressables> store;
    std::shared_ptr<AssetsManager> manager;
    Container container;
    // Declared after the container, so it is destroyed first even when TearDown has not reset it.
    std::optional<FuturePool::ContainerScope> futures;
};

} // namespace twinspot::test
