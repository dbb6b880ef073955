#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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

// A fresh data folder per test.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = base /
                ("twinspot-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The application services the profile works with: a bus with the profile's signals, the remote
// configuration, a routine runner on a game loop driven frame by frame, and a data folder.
class ProfileFixture : public ::testing::Test {
protected:
    static constexpr const char* VERSION = "1.0.0";

    ProfileFixture() {
        bus->Declare<PlayerProfileDirtySignal>();
        bus->Declare<UsedPictureAddedSignal>();
        bus->Declare<UsedPictureRemovedSignal>();
        container.BindInstance<SignalBus>(bus);
        container.BindInstance<RemoteConfigController>(config);
        container.BindInstance<GameLoopService>(loop);
        container.BindInstance<CoroutineService, ICoroutineService>(coroutines);
        FuturePool::Free();
        FuturePool::SetContainer(&container);
        bus->Subscribe<PlayerProfileDirtySignal>([this](const PlayerProfileDirtySignal&) { ++dirtySignals; });
    }
    ~ProfileFixture() override {
        FuturePool::SetContainer(nullptr);
        FuturePool::Free();
    }

    // A profile as the application makes it: injected, initialised, not loaded yet.
    std::unique_ptr<PlayerProfile> MakeProfile(const std::string& version = VERSION) {
        auto profile = std::make_unique<PlayerProfile>(PlayerProfileSettings{folder.Path(), version});
        container.Inject(*profile);
        profile->Initialize(container, *bus);
        return profile;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0f / 60.0f);
            loop->RunFrame();
            coroutines->RunFrame();
        }
    }

    std::filesystem::path SaveFile() const { return folder.Path() / PlayerProfile::SaveFileName; }

    TempFolder folder;
    ManualClock clock;
    Container container;
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::shared_ptr<RemoteConfigController> config = std::make_shared<RemoteConfigController>();
    std::shared_ptr<GameLoopService> loop = std::make_shared<GameLoopService>(clock);
    std::shared_ptr<CoroutineService> coroutines = std::make_shared<CoroutineService>(clock);
    int dirtySignals = 0;
};

} // namespace twinspot::testing
