/*
 * Checks the player record on its own, with no profile and no file. The fixture connects a
 * PlayerData to a dirty callback and a signal bus, and both append to one list of strings, so a
 * test can compare what was raised and in which order. Wire has to run before anything is
 * announced; changes made earlier are stored silently, and lists filled directly are indexed and
 * cleaned of repeats at that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "userdata/data/PlayerData.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot {
namespace {

// A wired record with every signal and dirty mark it raises written down in order.
class PlayerRecordTest : public ::testing::Test {
protected:
    PlayerRecordTest() {
        bus->Declare<UsedPictureAddedSignal>();
        bus->Declare<UsedPictureRemovedSignal>();
        // Release lets the subscription outlast the connection object returned here, which would
        // otherwise end with the statement.
        bus->Subscribe<UsedPictureAddedSignal>([this](const UsedPictureAddedSignal& s) {
               signals.push_back("added " + s.Id + " " + std::to_string(s.DiffCount));
           })
            .Release();
        bus->Subscribe<UsedPictureRemovedSignal>(
               [this](const UsedPictureRemovedSignal& s) { signals.push_back("removed " + s.Id); })
            .Release();
    }

    void Wire() {
        // Connecting comes before Initialize, so the callback and bus are already in place when
        // the lists are indexed.
        data.Connect(RecordWiring{[this] { signals.push_back("dirty"); }, bus.get(), nullptr});
        data.Initialize();
    }

    // The record receives only a raw pointer to the bus. Members are destroyed in reverse order,
    // so the bus, declared first, outlives the record.
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    PlayerData data;
    std::vector<std::string> signals;
};

TEST_F(PlayerRecordTest, NothingIsRaisedUntilTheRecordIsWired) {
    data.PlayerProgress.SetLastLevelId(3);
    data.UsedPictures.Add("a", 5, {});
    data.DailyReward.Set(1, 2);
    EXPECT_TRUE(signals.empty());
    Wire();
    data.PlayerProgress.SetLastLevelId(4);
    data.PlayerInfo.SetCurrentName("n");
    data.PlayerTutorial.SetState(TutorialState::Finish);
    // One call stores two values but marks the record once, which keeps the total at five marks
    // for five changes.
    data.DailyReward.Set(2, 3);
    data.PlayerResources.SetInfinityEnergyStartTimestamp(DateTime::UtcFromCivil(2026, 1, 1));
    EXPECT_EQ(signals, (std::vector<std::string>(5, "dirty")));
    // The plain setters of the daily reward are for reading the file: they raise nothing.
    data.DailyReward.SetCurrentDayInRow(9);
    EXPECT_EQ(signals.size(), 5u);
}

TEST_F(PlayerRecordTest, AddingAKnownPictureChangesNothing) {
    Wire();
    data.UsedPictures.Add("Diff_1", 5, DateTime::UtcFromCivil(2026, 1, 1));
    data.UsedPictures.Add("Diff_1", 7, DateTime::UtcFromCivil(2026, 2, 2));
    // Only the first Add is heard: the picture signal comes before the dirty mark, and the second
    // call alters neither the count nor the list.
    EXPECT_EQ(signals, (std::vector<std::string>{"added Diff_1 5", "dirty"}));
    ASSERT_NE(data.UsedPictures.TryGet("Diff_1"), nullptr);
    EXPECT_EQ(data.UsedPictures.TryGet("Diff_1")->DiffCount, 5);
    EXPECT_EQ(data.UsedPictures.List().size(), 1u);
    EXPECT_EQ(data.UsedPictures.TryGet("Diff_2"), nullptr);
}

TEST_F(PlayerRecordTest, ResettingPicturesOfOneDifferenceCount) {
    Wire();
    for (const auto& [id, count] : std::vector<std::pair<std::string, int>>{
             {"p1", 7}, {"p2", 5}, {"p3", 7}, {"p4", 5}, {"p5", 7}}) {
        data.UsedPictures.Add(id, count, {});
    }
    // The five additions left ten entries, an added and a dirty for each; clearing them leaves the
    // output of the reset alone.
    signals.clear();
    ScopedLogCapture capture;
    data.UsedPictures.ResetUsedPictures(7);
    EXPECT_EQ(signals, (std::vector<std::string>{"removed p1", "removed p3", "removed p5", "dirty"}));
    ASSERT_EQ(data.UsedPictures.List().size(), 2u);
    EXPECT_EQ(data.UsedPictures.List()[0].Id, "p2");
    EXPECT_EQ(data.UsedPictures.List()[1].Id, "p4");
    EXPECT_FALSE(data.UsedPictures.Contains("p3"));
    EXPECT_TRUE(data.UsedPictures.Contains("p4"));
    EXPECT_TRUE(capture.Contains("Reset all used pictures with difference count 7"));
    // The map follows the rebuilt list.
    data.UsedPictures.Add("p3", 6, {});
    // p4 was fourth and is now second, so a position remembered from before the rebuild would miss
    // it. p3 can be added again because its old entry is gone from the map as well as the list.
    EXPECT_EQ(data.UsedPictures.TryGet("p4")->Id, "p4");
    EXPECT_EQ(data.UsedPictures.TryGet("p3")->DiffCount, 6);
}

TEST_F(PlayerRecordTest, ResourceEntriesAreCreatedOnceThenUpdated) {
    Wire();
    // Loading a missing id only returns the fallback. It stores nothing, as the single entry and
    // the two dirty marks below confirm.
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Soft", 12.0f), 12.0f);
    data.PlayerResources.SaveResourceValue("Soft", 5.0f);
    data.PlayerResources.SaveResourceValue("Soft", 8.0f);
    ASSERT_EQ(data.PlayerResources.List().size(), 1u);
    EXPECT_EQ(data.PlayerResources.List()[0].Value, 8.0f);
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Soft", 12.0f), 8.0f);
    EXPECT_EQ(signals, (std::vector<std::string>(2, "dirty")));
}

TEST_F(PlayerRecordTest, ReadListsWithRepeatedIds) {
    // Resources: the later entry wins in the map. Pictures: ids are unique, the first entry stays.
    data.PlayerResources.MutableList() = {{"Soft", 1.0f}, {"Soft", 2.0f}};
    data.UsedPictures.MutableList() = {{"p", 5, {}}, {"p", 7, {}}, {"q", 6, {}}};
    ScopedLogCapture capture;
    Wire();
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Soft", 0.0f), 2.0f);
    // The save goes to the entry the map points at, which is the second one; the first keeps 1.0
    // and is never read by id.
    data.PlayerResources.SaveResourceValue("Soft", 3.0f);
    EXPECT_EQ(data.PlayerResources.List()[0].Value, 1.0f);
    EXPECT_EQ(data.PlayerResources.List()[1].Value, 3.0f);
    ASSERT_EQ(data.UsedPictures.List().size(), 2u);
    EXPECT_EQ(data.UsedPictures.TryGet("p")->DiffCount, 5);
    EXPECT_TRUE(capture.Contains("dropped 1 repeated picture entries"));
}

} // namespace
} // namespace twinspot
