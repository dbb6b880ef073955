/*
 * Tests how the picture database loads its catalogue, files each picture under a key of difference
 * count, easiness, use and download status, and draws the pictures for a level's rounds. The
 * fixture writes descriptions and starts the loading; the tests then count the pictures under a
 * key or ask for level 0. Used pictures live in the profile, and changes there must show up in the
 * database's filing. Draws are random, so tests of a choice repeat it many times.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "assets/CatalogueFixture.h"
#include "core/log/Log.h"
#include "core/utils/RandomSeeding.h"

namespace twinspot::test {
namespace {

using Status = PictureLoadingStatus;

class PicturesDatabaseTest : public CatalogueFixture {
protected:
    // Replaces the whole level library with a single level, which is why the tests always ask for
    // level 0.
    void SetLevel(std::vector<RoundInfo> rounds, bool easy = false) {
        LevelBalanceInfo balance;
        balance.rounds = std::move(rounds);
        balance.easyMode = easy;
        config->LevelBalanceLibrary.levels = {balance};
    }

    static std::vector<std::string> Ids(const RoundData& round) {
        std::vector<std::string> ids;
        for (const auto& p : round.Pictures) {
            ids.push_back(p.Id);
        }
        return ids;
    }
};

TEST(PictureKey, TextEqualityAndHash) {
    const PictureKey key(5, true, false, PictureLoadingStatus::Downloaded);
    // Easiness is printed only when set: the next key is not easy and its text has no word for
    // that.
    EXPECT_EQ(key.ToString(), "Unused Downloaded Easy 5");
    EXPECT_EQ(PictureKey(7, false, true, PictureLoadingStatus::Downloading).ToString(), "Used Downloading 7");
    EXPECT_EQ(key, PictureKey(5, true, false, PictureLoadingStatus::Downloaded));
    EXPECT_EQ(key.GetHashCode(), PictureKey(5, true, false, PictureLoadingStatus::Downloaded).GetHashCode());
    // Each field takes part in equality and in the hash.
    const PictureKey others[] = {{6, true, false, Status::Downloaded}, {5, false, false, Status::Downloaded}, {5, true, true, Status::Downloaded}, {5, true, false, Status::None}};
    // Each entry changes exactly one field of the key, so a field missing from the comparison or
    // from the hash shows up on its own. Hashes may collide in general; this holds the four
    // samples to different values.
    for (const auto& other : others) {
        EXPECT_FALSE(key == other) << other.ToString();
        EXPECT_NE(key.GetHashCode(), other.GetHashCode()) << other.ToString();
    }
}

TEST_F(PicturesDatabaseTest, PicturesAreFiledByDifferencesEasinessUseAndDownload) {
    // Pictures are named in list order, from Diff_1 on, so the easy third entry is Diff_3.
    Load({{5}, {.differences = 5, .cached = true}, {.differences = 5, .easy = true}, {.differences = 7, .cached = true, .used = true}, {.differences = 5, .used = true}});
    EXPECT_EQ(database->Count(), 5u);
    EXPECT_EQ(Filed(5, false, false, Status::None), 1u);
    EXPECT_EQ(Filed(5, false, false, Status::Downloaded), 1u) << "both images cached";
    EXPECT_EQ(Filed(5, true, false, Status::Downloaded), 1u) << "an easy picture counts as downloaded";
    EXPECT_EQ(Filed(7, false, true, Status::Downloaded), 1u);
    EXPECT_EQ(Filed(5, false, true, Status::None), 1u);
    // An unknown key yields an empty list, so callers need no check before asking.
    EXPECT_EQ(database->GetPictures(PictureKey(9, false, false, Status::None)).size(), 0u);
    ASSERT_TRUE(database->GetPicture("Diff_3").has_value());
    EXPECT_TRUE(database->GetPicture("Diff_3")->Easy);
}

TEST_F(PicturesDatabaseTest, ABrokenOrMissingDescriptionIsLeftOutAndLoadingEnds) {
    WriteText("Pictures/Jsons/Diff_3.json", "{ not json");
    // Diff_3 has a broken description and Diff_4 has none at all; the two good pictures come from
    // Load().
    config->PictureLibrary.pictures = {3, 4};
    // The capture has to exist before Load(), because the messages are written while loading runs.
    ScopedLogCapture log;
    Load({{5}, {5}});
    EXPECT_TRUE(database->IsReady());
    EXPECT_EQ(database->Count(), 2u);
    EXPECT_TRUE(log.Contains("Pictures/Jsons/Diff_3.json")) << "the address of the bad description is named";
    EXPECT_TRUE(log.Contains("Pictures/Jsons/Diff_4.json"));
    EXPECT_FALSE(database->GetPicture("Diff_3").has_value());
}

TEST_F(PicturesDatabaseTest, LoadingWaitsForTheConfigurationAndRunsOnce) {
    config->DataLoaded = false;
    WriteText("Pictures/Jsons/Diff_1.json", Description("Diff_1", 5, false));
    config->PictureLibrary.pictures = {1};
    StartDatabase();
    // Thirty frames give the loader ample chance to go on; it must still be waiting for the
    // configuration.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(database->Status(), PicturesDatabase::LoadingStatus::Loading);
    EXPECT_EQ(database->Count(), 0u);
    config->DataLoaded = true;
    ASSERT_TRUE(RunUntil([&] { return database->IsReady(); }));
    EXPECT_EQ(database->Count(), 1u);
    coroutines->StartCoroutine(database->LoadAllData(false)); // a second start does nothing
    EXPECT_EQ(database->Count(), 1u);
}

TEST_F(PicturesDatabaseTest, RoundsTakeTheirPicturesInOrderOfTheirDifferenceCounts) {
    Load({{5}, {5}, {5}, {7}, {7}});
    // The first two numbers of a round are how many pictures it needs and how many differences
    // each must have.
    SetLevel({{2, 5, 60}, {1, 7, 60}, {1, 5, 60}});
    const auto level = database->GetLevelData(0);
    ASSERT_TRUE(level.has_value());
    ASSERT_EQ(level->RoundsData.size(), 3u);
    EXPECT_EQ(level->RoundsData[0].PointCount, 5);
    EXPECT_EQ(level->RoundsData[1].PointCount, 7);
    std::set<std::string> fives;
    // Rounds 0 and 2 draw from the same three pictures, 2 + 1 of them. The set drops duplicates,
    // so a size of 3 means that no picture was given out twice.
    for (const auto* round : {&level->RoundsData[0], &level->RoundsData[2]}) {
        for (const auto& p : round->Pictures) {
            EXPECT_EQ(p.Points.size(), 5u);
            fives.insert(p.Id);
        }
    }
    EXPECT_EQ(fives.size(), 3u) << "the last round takes the third candidate, not one already used";
    EXPECT_EQ(level->RoundsData[0].Pictures.size(), 2u);
    EXPECT_EQ(level->RoundsData[1].Pictures.at(0).Points.size(), 7u);
}

TEST_F(PicturesDatabaseTest, DownloadedPicturesArePreferred) {
    // Pictures 1 and 2 are cached, 3 to 6 are not.
    Load({{.differences = 5, .cached = true}, {.differences = 5, .cached = true}, {5}, {5}, {5}, {5}});
    ASSERT_EQ(Filed(5, false, false, Status::Downloaded), 2u);
    ASSERT_EQ(Filed(5, false, false, Status::None), 4u);
    SetLevel({{2, 5, 60}});
    // One lucky draw could pick the two cached pictures out of six, so the draw is repeated.
    for (int i = 0; i < 20; ++i) {
        const auto level = database->GetLevelData(0);
        ASSERT_TRUE(level.has_value());
        const auto ids = Ids(level->RoundsData[0]);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), (std::set<std::string>{"Diff_1", "Diff_2"}));
    }
    // A need of three takes every candidate of the next statuses too, shuffled together.
    SetLevel({{3, 5, 60}});
    std::set<std::string> seen;
    // In an even draw of 3 out of 6, a given picture is left out half the time. Missing it in all
    // 40 draws has a chance of about 1 in 10 to the 12th, so the count of 6 is dependable.
    for (int i = 0; i < 40; ++i) {
        const auto level = database->GetLevelData(0);
        ASSERT_TRUE(level.has_value());
        for (const auto& id : Ids(level->RoundsData[0])) {
            seen.insert(id);
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(PicturesDatabaseTest, OnlyPicturesOfTheLevelsEasinessAreChosen) {
    Load({{.differences = 5, .easy = true}, {.differences = 5, .easy = true}, {5}, {5}, {5}});
    SetLevel({{2, 5, 60}}, true);
    for (int i = 0; i < 10; ++i) {
        const auto level = database->GetLevelData(0);
        ASSERT_TRUE(level.has_value());
        for (const auto& p : level->RoundsData[0].Pictures) {
            EXPECT_TRUE(p.Easy) << p.Id;
        }
    }
    SetLevel({{3, 5, 60}}, true);
    // Two easy pictures cannot fill a need of three, and the result is no level at all, not a
    // shorter round.
    EXPECT_FALSE(database->GetLevelData(0).has_value()) << "normal pictures never make up for missing easy ones";
    // The same holds the other way round: four are needed, three normal ones exist, and the two
    // easy ones are not borrowed.
    SetLevel({{4, 5, 60}});
    EXPECT_FALSE(database->GetLevelData(0).has_value());
}

TEST_F(PicturesDatabaseTest, UsedPicturesAreReleasedWhenNothingElseIsLeft) {
    Load({{.differences = 5, .used = true}, {.differences = 5, .used = true}, {5}, {.differences = 7, .used = true}});
    SetLevel({{1, 5, 60}});
    for (int i = 0; i < 10; ++i) {
        // One unused picture covers the need of one, so the draw must leave the used ones alone
        // each time.
        EXPECT_EQ(Ids(database->GetLevelData(0)->RoundsData[0]), (std::vector<std::string>{"Diff_3"}))
            << "used pictures wait while an unused one is left";
    }
    // Three are needed but only Diff_3 is unused, so both used pictures of this count have to be
    // released.
    SetLevel({{3, 5, 60}});
    const auto level = database->GetLevelData(0);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->RoundsData[0].Pictures.size(), 3u);
    for (const auto& used : profile->Data().UsedPictures.List()) {
        EXPECT_NE(used.DiffCount, 5) << "every used picture of 5 differences was released";
    }
    EXPECT_TRUE(profile->Data().UsedPictures.Contains("Diff_4")) << "other difference counts keep theirs";
    // A used picture may be filed under either status, so both counts are added.
    EXPECT_EQ(Filed(5, false, true, Status::Downloaded) + Filed(5, false, true, Status::None), 0u);
    // The two are Diff_1 and Diff_2. Neither was marked as cached, yet a release files them as
    // downloaded; Diff_3 stays under None.
    EXPECT_EQ(Filed(5, false, false, Status::Downloaded), 2u) << "released pictures are filed as unused";
}

TEST_F(PicturesDatabaseTest, APlayedPictureIsFiledOnceAsUsed) {
    Load({{5}, {.differences = 5, .cached = true}});
    // Diff_1 is not cached: filed as unused, None. Played, it becomes used and downloaded, and leaves the
    // unused list (so that it is not chosen again as unused).
    profile->Data().UsedPictures.Add("Diff_1", 5, DateTime());
    EXPECT_EQ(Filed(5, false, false, Status::None), 0u);
    EXPECT_EQ(Filed(5, false, true, Status::Downloaded), 1u);
    EXPECT_TRUE(database->KeyOf("Diff_1")->Used());
    profile->Data().UsedPictures.Add("Diff_9", 5, DateTime()); // not in the catalogue: nothing happens
    profile->Data().UsedPictures.ResetUsedPictures(5);
    // Diff_1 returns as unused but keeps its downloaded status, so it joins the cached Diff_2 and
    // makes two.
    EXPECT_EQ(Filed(5, false, false, Status::Downloaded), 2u);
    EXPECT_EQ(Filed(5, false, true, Status::Downloaded), 0u);
}

TEST_F(PicturesDatabaseTest, MovesBetweenKeys) {
    Load({{5}, {5}});
    // This refers to the database's own picture, not to a copy, and the moves below all pass this
    // same object.
    PictureData& first = *database->GetPictures(PictureKey(5, false, false, Status::None)).front();
    const PictureKey none(5, false, false, Status::None);
    const PictureKey downloading(5, false, false, Status::Downloading);
    database->UpdatePicture(first, none, downloading);
    EXPECT_EQ(Filed(5, false, false, Status::None), 1u);
    EXPECT_EQ(Filed(5, false, false, Status::Downloading), 1u);
    // The picture is now under the downloading key, so naming the old key makes this move a no-op:
    // nothing may appear under the new key.
    database->UpdatePicture(first, none, PictureKey(5, false, false, Status::Downloaded));
    EXPECT_EQ(Filed(5, false, false, Status::Downloaded), 0u) << "a move from a key the picture is not under";
    database->RemovePicture(PictureKey(8, false, false, Status::None), first); // absent key: nothing
    database->RemovePicture(downloading, first);
    EXPECT_EQ(Filed(5, false, false, Status::Downloading), 0u);
    // A removed picture has no key any more, but the object itself still exists, as its Id is read
    // here.
    EXPECT_FALSE(database->KeyOf(first.Id).has_value());
}

} // namespace
} // namespace twinspot::test
