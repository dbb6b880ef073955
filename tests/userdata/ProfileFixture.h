/*
 * Test support that builds a small application around a player profile, with time that moves only
 * when a test asks. The constructor declares the signals and binds the shared services before it
 * opens the futures scope on the container. MakeProfile then injects and initialises a profile
 * whose writes go through a counter, and Frames moves the clock and both runners on together.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "../engine/TempFolder.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot::testing {

// The application services the profile works with: a bus with the profile's signals, the remote
// configuration, a routine runner on a game loop driven frame by frame, and a data folder. Every write of
// a profile's file is counted.
class ProfileFixture : public ::testing::Test {
protected:
    static constexpr const char* VERSION = "1.0.0";

    ProfileFixture() {
        bus->Declare<PlayerProfileDirtySignal>();
        bus->Declare<UsedPictureAddedSignal>();
        bus->Declare<UsedPictureRemovedSignal>();
        container.BindInstance<SignalBus>(bus);
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        container.BindInstance<GameLoopService>(loop);
        container.BindInstance<CoroutineService, ICoroutineService>(coroutines);
        FuturePool::Free();
        futures.emplace(container);
        bus->Subscribe<PlayerProfileDirtySignal>([this](const PlayerProfileDirtySignal&) { ++dirtySignals; }).Release();
    }
    // The futures scope was built from the container, so it is closed here, while the container
    // member still exists.
    ~ProfileFixture() override {
        futures.reset();
        FuturePool::Free();
    }

    // A profile as the application makes it: injected, initialised, not loaded yet.
    std::unique_ptr<PlayerProfile> MakeProfile(const std::string& version = VERSION) {
        // The write callback captures the fixture, so a profile must not outlive the test that
        // made it. The counter goes up before AtomicFile::Write runs, so a failed write counts
        // too.
        auto profile = std::make_unique<PlayerProfile>(PlayerProfileSettings{
            folder.Path(), version, [this](const std::filesystem::path& file, std::string_view bytes) {
                ++writes;
                return AtomicFile::Write(file, bytes);
            }});
        container.Inject(*profile);
        profile->Initialize(container, *bus);
        return profile;
    }

    // Time moves first, so the loop and then the coroutines run with the new frame's clock.
    // Frames(60) adds about one second; zero or a negative count does nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0f / 60.0f);
            loop->RunFrame();
            coroutines->RunFrame();
        }
    }

    std::filesystem::path SaveFile() const { return folder.Path() / PlayerProfile::SaveFileName; }

    test::TempFolder folder;
    // Declared ahead of the loop and coroutine services, whose initialisers take it.
    ManualClock clock;
    Container container;
    std::optional<FuturePool::ContainerScope> futures;
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::shared_ptr<RemoteConfigController> config = std::make_shared<RemoteConfigController>();
    std::shared_ptr<GameLoopService> loop = std::make_shared<GameLoopService>(clock);
    std::shared_ptr<CoroutineService> coroutines = std::make_shared<CoroutineService>(clock);
    int dirtySignals = 0;
    int writes = 0;
};

} // namespace twinspot::testing
