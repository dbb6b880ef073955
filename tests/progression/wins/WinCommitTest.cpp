/*
 * Checks that CommitWin books a win's progress and rewards at once, so that a single profile save
 * holds them all, and that the match result arriving later adds nothing to the record. The profile
 * writes through a counting function, and ReadBack loads the file into a fresh PlayerData. The
 * order a win goes through is OpenPlayView, CommitWin, save, then the launcher's Finish, which is
 * when LevelCompleted is raised for a newly won level.
 */
#include "progression/wins/WinCommit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/TempFolder.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/levels/FakeMatchLauncher.h"
#include "progression/levels/LevelController.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

// Wraps an object owned elsewhere in a shared_ptr whose deleter does nothing. The object must
// outlive every copy of the pointer.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// A won match booked over the real level controller, currencies and profile (its writes counted).
class WinCommitTest : public ::testing::Test {
protected:
    WinCommitTest() {
        bus->Declare<StartGamePlaySignal>();
        bus->Declare<PlayButtonPressSignal>();
        bus->Declare<ConnectionErrorSignal>();
        profile->Load();
        currencies.Initialize(profile->Data().PlayerResources);
        energy->Initialize();
        Coins().Set(100.0f);
        Energy().Set(30.0f);
        // The controller has its own reward of 50, so a double payment would show: 100 + 50 from
        // the commit is 150, and paying again at the match's end would give 200.
        levels.SetCompleteCoinReward(50);
        levels.Initialize();
        // Flushes what the setup changed before the counter is cleared, so that a later save
        // contains just the test's own changes.
        profile->SaveIfDirty();
        writes = 0;
    }
    ~WinCommitTest() override { levels.Dispose(); }

    Currency& Coins() { return *currencies.GetCurrency("Soft"); }
    Currency& Energy() { return *currencies.GetCurrency("Energy"); }

    // What a run started now would read.
    PlayerDataLoad ReadBack(PlayerData& into) const { return into.Load(data.Path() / PlayerProfile::SaveFileName); }

    test::TempFolder data;
    // Declared before profile, whose write function increments it.
    int writes = 0;
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    std::shared_ptr<PlayerProfile> profile = std::make_shared<PlayerProfile>(
        PlayerProfileSettings{data.Path(), "1", [this](const std::filesystem::path& file, std::string_view bytes) {
                                  // Counts the call and still writes the real file, because
                                  // ReadBack needs it on disk.
                                  ++writes;
                                  return AtomicFile::Write(file, bytes);
                              }});
    CurrencyManager currencies{CreateGameCurrencies()};
    std::shared_ptr<EnergyController> energy =
        std::make_shared<EnergyController>(EnergySettings{}, currencies, *profile, utc);
    std::shared_ptr<test::FakeMatchLauncher> launcher = std::make_shared<test::FakeMatchLauncher>();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    LevelController levels{launcher, energy, profile, bus};
    WinCommit commit{Borrow(levels), Borrow(currencies), nullptr};
};

TEST_F(WinCommitTest, AWinIsOneSaveOfTheLevelAndItsRewardsAndTheMatchEndAddsNothing) {
    std::vector<std::int32_t> completed;
    levels.LevelCompleted.Add([&](std::int32_t n) { completed.push_back(n); }).Release();
    ASSERT_TRUE(levels.OpenPlayView(0));
    // Starting a level changes the record too. Saving that now and then clearing the counter
    // leaves the win as the sole cause of the next write.
    profile->SaveIfDirty();
    const float energyAfterStart = Energy().Amount();
    writes = 0;

    // The first value is paid in coins, 100 + 50 = 150, and the second in energy, on top of what
    // was left after the start.
    commit.CommitWin(0, {50, 10, 30});
    EXPECT_TRUE(completed.empty()) << "the map hears of it when the match hands its result over";
    profile->SaveIfDirty();
    EXPECT_EQ(writes, 1) << "one save for all of it";
    PlayerData saved;
    ASSERT_TRUE(ReadBack(saved).Loaded());
    saved.Initialize();
    EXPECT_EQ(saved.PlayerProgress.LastLevelId(), 1);
    EXPECT_EQ(saved.PlayerProgress.CurrentAttempt(), 0);
    EXPECT_EQ(saved.PlayerResources.LoadResourceValue("Soft", 0.0f), 150.0f);
    EXPECT_EQ(saved.PlayerResources.LoadResourceValue("Energy", 0.0f), energyAfterStart + 10.0f);

    // The window's tap, the curtains and the match's result come later and book nothing more.
    launcher->Finish(true, 0);
    EXPECT_EQ(completed, std::vector<std::int32_t>{0});
    EXPECT_EQ(levels.LastLevelNum(), 1);
    EXPECT_FALSE(profile->IsDirty()) << "the match's end changes nothing in the record";
    EXPECT_EQ(Coins().Amount(), 150.0f);

    // The next level is booked as its own win.
    ASSERT_TRUE(levels.OpenPlayView(1));
    commit.CommitWin(1, {50, 10, 30});
    // A second commit for the same level must not move the frontier again: it stays at 2 and does
    // not reach 3.
    commit.CommitWin(1, {0, 0, 0});
    launcher->Finish(true, 1);
    EXPECT_EQ(levels.LastLevelNum(), 2) << "booked once";
    EXPECT_EQ(completed, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(WinCommitTest, AReplayedOlderLevelPaysButMovesNothing) {
    profile->Data().PlayerProgress.SetLastLevelId(5);
    // The fixture's controller steps down first, since the new one shares its launcher and bus and
    // should be alone in handling the result. The fixture's destructor disposes it once more, so
    // Dispose has to accept a repeated call.
    levels.Dispose();
    LevelController replay{launcher, energy, profile, bus};
    replay.Initialize();
    WinCommit replayCommit{Borrow(replay), Borrow(currencies), nullptr};
    std::vector<std::int32_t> completed;
    replay.LevelCompleted.Add([&](std::int32_t n) { completed.push_back(n); }).Release();
    // Level 2 lies behind the frontier at 5, so the win pays its 50 coins while the frontier stays
    // and LevelCompleted is not raised.
    ASSERT_TRUE(replay.OpenPlayView(2));
    replayCommit.CommitWin(2, {50, 10, 30});
    launcher->Finish(true, 2);
    EXPECT_EQ(replay.LastLevelNum(), 5);
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 5);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Coins().Amount(), 150.0f);
    // The launcher and the bus outlive this local controller, so it has to let go of them before
    // it is destroyed.
    replay.Dispose();
}

} // namespace
} // namespace twinspot
