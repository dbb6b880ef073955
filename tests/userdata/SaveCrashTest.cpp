#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>

#include "../engine/TempFolder.h"
#include "RecordFixtures.h"
#include "userdata/data/PlayerData.h"
#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {
namespace {

// Record number k: its size and every field follow from k, so a file either is exactly one of them or
// is damaged.
void FillRecord(PlayerData& data, int k) {
    data.PlayerInfo.SetAvatar(k);
    data.PlayerInfo.SetCurrentName("record-" + std::to_string(k));
    data.PlayerProgress.SetLastLevelId(k);
    for (int i = 0; i < 4 + k % 16; ++i) {
        data.UsedPictures.Add("Diff_" + std::to_string(k) + "_" + std::to_string(i), 5 + i % 3,
                              DateTime::UtcFromCivil(2026, 12, 23) + Ticks(k));
    }
    data.PlayerResources.SaveResourceValue("Soft", static_cast<float>(k) * 0.5f);
}

std::string RecordText(int k) {
    PlayerData data;
    FillRecord(data, k);
    data.Version = "crash";
    return PlayerDataSerializer::ToJson(data);
}

// Writes records first, first + 1, ... until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int first) {
    for (int k = first;; ++k) {
        PlayerData data;
        FillRecord(data, k);
        data.Save(file, "crash");
    }
}

constexpr int ROUND_STRIDE = 100'000;

TEST(SaveCrash, KilledWritersLeaveOneCompleteRecord) {
    // In memory when the system has it: saves are quick there, so the kills land inside every step of
    // a save (a killed process loses nothing of the page cache, so durability is not under test here).
    std::optional<test::TempFolder> folder;
    {
        const char* previous = std::getenv("TMPDIR");
        const std::string restore = previous != nullptr ? previous : "";
        if (::access("/dev/shm", W_OK) == 0) {
            ::setenv("TMPDIR", "/dev/shm", 1);
        }
        folder.emplace();
        if (previous != nullptr) {
            ::setenv("TMPDIR", restore.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    const auto file = folder->Path() / "save.data";

    {
        PlayerData first;
        FillRecord(first, 0);
        ASSERT_TRUE(first.Save(file, "crash"));
    }
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int lastSeen = 0;
    int changes = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        const int first = (round + 1) * ROUND_STRIDE;
        if (child == 0) {
            SaveForever(file, first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        PlayerData data;
        const PlayerDataLoad load = data.Load(file);
        ASSERT_TRUE(load.Loaded()) << "round " << round << ": " << load.error;
        const int k = data.PlayerInfo.Avatar();
        ASSERT_EQ(testing::ReadText(file), RecordText(k)) << "round " << round << " holds a damaged record " << k;
        // Either the record seen before this child ran, or one that this child finished.
        if (k != lastSeen) {
            ASSERT_GE(k, first) << "round " << round;
            ASSERT_LT(k, first + ROUND_STRIDE) << "round " << round;
            ++changes;
        }
        lastSeen = k;
    }
    ::testing::Test::RecordProperty("rounds_with_a_new_record", changes);
    // The kills must have landed both between and after saves for the test to mean anything.
    EXPECT_GT(changes, 20);
}

} // namespace
} // namespace twinspot
