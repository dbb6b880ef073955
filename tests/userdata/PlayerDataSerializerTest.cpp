/*
 * Checks the JSON form of a player record in both directions. ToJson output is compared with
 * golden texts and must survive a trip through FromJson unchanged. FromJson separates two kinds of
 * trouble: text that is not one JSON object fails the read and fills the error, while a damaged
 * member is added to the problems list, takes its default and leaves the rest readable. The tests
 * call Initialize on a record after reading it and before querying its resources or pictures.
 */
#include "userdata/data/PlayerDataSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RecordFixtures.h"

namespace twinspot {
namespace {

using testing::FillEveryField;
using testing::Golden;

// The whole text is compared, so member order, number format and spacing are part of the expected
// result. A change in any of them means the golden texts no longer match.
TEST(PlayerDataSerializer, NewAndFullRecordsMatchTheirGoldenTexts) {
    PlayerData fresh;
    fresh.Version = "1.0.0";
    EXPECT_EQ(PlayerDataSerializer::ToJson(fresh), Golden("new_record.save.data"));

    PlayerData full;
    FillEveryField(full);
    EXPECT_EQ(PlayerDataSerializer::ToJson(full), Golden("full_record.save.data"));
}

TEST(PlayerDataSerializer, ReadsBackWhatItWrites) {
    PlayerData full;
    FillEveryField(full);
    const std::string text = PlayerDataSerializer::ToJson(full);

    PlayerData back;
    std::string error;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(text, back, error)) << error;
    back.Initialize();
    // Comparing the rewritten text covers each field that is written; the checks below confirm
    // that some values also come back through their accessors with the right type.
    EXPECT_EQ(PlayerDataSerializer::ToJson(back), text);
    EXPECT_EQ(back.PlayerInfo.CurrentName(), full.PlayerInfo.CurrentName());
    // The fallback is -1, so getting 0.1 proves that the stored entry was found.
    EXPECT_EQ(back.PlayerResources.LoadResourceValue("Aim", -1.0f), 0.1f);
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_NE(back.UsedPictures.TryGet("Diff_27"), nullptr);
    EXPECT_EQ(back.UsedPictures.TryGet("Diff_27")->DateTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.PlayerTutorial.State(), TutorialState::MetaNextLevel);
}

TEST(PlayerDataSerializer, AnyMemberOrderAbsentMembersKeepDefaultsUnknownMembersIgnored) {
    // The sections are out of their written order, several are missing, and unknown members appear
    // at the top level, inside sections and inside a list entry. None of this counts as damage.
    const std::string text =
        R"({"Extra":{"deep":[1,2,3]},"PlayerTutorial":{"State":7,"Unused":true},)"
        R"("PlayerProgress":{"LastLevelId":4,"Future":"x"},"Version":"0.9",)"
        R"("PlayerResources":{"InfinityEnergyStartTimestamp":"2026-01-02T03:04:05Z",)"
        R"("_resourcesList":[{"Value":3,"Type":"Zoom","Note":null}]}})";
    PlayerData data;
    std::string error;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(text, data, error)) << error;
    data.Initialize();
    EXPECT_EQ(data.Version, "0.9");
    EXPECT_EQ(data.PlayerTutorial.State(), TutorialState::Finish);
    EXPECT_EQ(data.PlayerProgress.LastLevelId(), 4);
    // Its section is present but the member is not, so the default applies member by member and
    // not just to whole missing sections.
    EXPECT_EQ(data.PlayerProgress.CurrentAttempt(), 0);
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Zoom", 0.0f), 3.0f);
    EXPECT_TRUE(data.PlayerResources.LastEnergyRefillTimestamp().IsMinValue());
    EXPECT_EQ(data.PlayerResources.InfinityEnergyStartTimestamp(), DateTime::UtcFromCivil(2026, 1, 2, 3, 4, 5));
    EXPECT_FALSE(data.PlayerInfo.CurrentName().has_value());
    EXPECT_TRUE(data.UsedPictures.List().empty());
}

TEST(PlayerDataSerializer, OnlyTextThatIsNoJsonObjectFailsTheRead) {
    // The cases include valid JSON that is not an object, namely an array and null, and a complete
    // object followed by extra text.
    const char* cases[] = {"", "{", "not json", "[]", "null", R"({"Version":"1"} trailing)"};
    for (const char* text : cases) {
        PlayerData data;
        std::string error;
        EXPECT_FALSE(PlayerDataSerializer::FromJson(text, data, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Each damaged member (wrong type or out of its range) keeps its default and is reported; the rest of the
// record, here the avatar written after it and the level written before it, is read.
TEST(PlayerDataSerializer, ADamagedMemberKeepsItsDefaultAndTheRestIsRead) {
    // The second field is a piece of text the reported problem must contain, so the message has to
    // name the damaged member.
    struct Case {
        const char* member;
        const char* mentions;
    };
    // Several cases sit just past a limit: 2147483648 is one more than a 32-bit signed integer
    // holds, a level of -2 is one below the default of -1, and tutorial state 8 is one above
    // Finish, which is 7. Quoted numbers such as "250" count as the wrong type and are not
    // converted.
    const Case cases[] = {
        {R"("Version":1)", "Version"},
        {R"("PlayerProgress":{"LastLevelId":"4"})", "LastLevelId"},
        {R"("PlayerProgress":{"LastLevelId":4.5})", "LastLevelId"},
        {R"("PlayerProgress":{"LastLevelId":null})", "LastLevelId"},
        {R"("PlayerProgress":{"LastLevelId":2147483648})", "LastLevelId"},
        {R"("PlayerProgress":{"LastLevelId":-2})", "LastLevelId"},
        {R"("PlayerProgress":{"CurrentAttempt":-1})", "CurrentAttempt"},
        {R"("PlayerProgress":[])", "PlayerProgress"},
        {R"("UsedPictures":{"_usedPicturesList":{}})", "_usedPicturesList"},
        {R"("UsedPictures":{"_usedPicturesList":[7]})", "_usedPicturesList[0]"},
        {R"("UsedPictures":{"_usedPicturesList":[{"Id":null}]})", "Id"},
        {R"("UsedPictures":{"_usedPicturesList":[{"Id":"a","DateTime":"yesterday"}]})", "DateTime"},
        {R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":"250"}]})", "Value of Soft"},
        {R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":-1e308}]})", "Value of Soft"},
        {R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":-1}]})", "Value of Soft"},
        {R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":1e10}]})", "Value of Soft"},
        {R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":"-Infinity"}]})", "Value of Soft"},
        {R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":"NaN"}]})", "Value of Soft"},
        {R"("PlayerResources":{"LastEnergyRefillTimestamp":0})", "LastEnergyRefillTimestamp"},
        {R"("PlayerTutorial":{"State":8})", "State"},
        {R"("PlayerTutorial":{"State":-1})", "State"},
        {R"("DailyReward":{"LastTimeReward":1e30})", "LastTimeReward"},
        {R"("DailyReward":{"CurrentDayInRow":-3})", "CurrentDayInRow"},
        {R"("PendingScores":{"_pendingList":[{"MatchId":"m","Points":-5}]})", "Points"},
        {R"("PendingScores":{"_pendingList":[{"Points":5}]})", "MatchId"},
    };
    for (const auto& c : cases) {
        // In the PlayerProgress cases this puts that key into the object twice, so the reader has
        // to accept a repeated section and still report just the one damaged member.
        const std::string text =
            std::string(R"({"PlayerProgress":{"LastEpisodeId":2},)") + c.member + R"(,"PlayerInfo":{"Avatar":3}})";
        PlayerData data;
        std::string error;
        std::vector<std::string> problems;
        ASSERT_TRUE(PlayerDataSerializer::FromJson(text, data, error, &problems)) << text << ": " << error;
        data.Initialize();
        // Exactly one: the damage must not be reported again by an enclosing section or list, and
        // the sound members must not be reported at all.
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find(c.mentions), std::string::npos) << problems[0];
        EXPECT_EQ(data.PlayerInfo.Avatar(), 3) << text;
        // No case supplies a valid level, so the default of -1 is expected throughout.
        EXPECT_EQ(data.PlayerProgress.LastLevelId(), -1) << text;
        EXPECT_GE(data.PlayerProgress.CurrentAttempt(), 0) << text;
        // The 42 is the fallback passed in. Getting it back means a damaged balance is treated as
        // absent, not stored as zero or clamped to the nearest limit.
        EXPECT_EQ(data.PlayerResources.LoadResourceValue("Soft", 42.0f), 42.0f) << "the default balance: " << text;
        // The loop body runs only for the case with the damaged date. An entry that is a bare
        // number, or whose id is null, is dropped and leaves the list empty.
        for (const auto& picture : data.UsedPictures.List()) {
            EXPECT_EQ(picture.Id, "a") << "an entry with a damaged date keeps its id: " << text;
            EXPECT_TRUE(picture.DateTime.IsMinValue()) << text;
        }
        // A pending match with a bad score or no id is dropped whole, unlike a picture, which
        // survives a bad date.
        EXPECT_TRUE(data.PendingScores.List().empty()) << text;
        EXPECT_TRUE(data.PlayerResources.LastEnergyRefillTimestamp().IsMinValue()) << text;
        EXPECT_EQ(data.DailyReward.LastTimeReward(), 0) << text;
        EXPECT_GE(data.DailyReward.CurrentDayInRow(), 0) << text;
    }
}

TEST(PlayerDataSerializer, AnOutOfRangeTutorialStageCountsAsFinishedAndOneBadEntryLeavesTheOthers) {
    // Damaged entries stand before, between and after sound ones, so a reader that gave up on a
    // list at its first bad entry would lose values checked below.
    const std::string text =
        R"({"PlayerTutorial":{"State":99},"PlayerProgress":{"LastLevelId":6},"PlayerResources":{"_resourcesList":[)"
        R"({"Type":"Soft","Value":-1e308},{"Type":"Aim","Value":2},{"Type":"Energy","Value":"x"}]},)"
        R"("UsedPictures":{"_usedPicturesList":[{"Id":"Diff_1","DiffCount":5},{"Id":2},{"Id":"Diff_3"}]}})";
    PlayerData data;
    std::string error;
    std::vector<std::string> problems;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(text, data, error, &problems)) << error;
    data.Initialize();
    // One each for the tutorial state 99, the Soft value, the Energy value and the picture whose
    // id is a number.
    EXPECT_EQ(problems.size(), 4u);
    // Starting the tutorial again would replace the record, losing the level read from it.
    EXPECT_EQ(data.PlayerTutorial.State(), TutorialState::Finish);
    EXPECT_EQ(data.PlayerProgress.LastLevelId(), 6);
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Aim", 0.0f), 2.0f);
    // Soft and Energy return the fallback of 7 because their entries were damaged, while Aim above
    // returns its stored 2 and not its fallback of 0.
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Soft", 7.0f), 7.0f);
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Energy", 7.0f), 7.0f);
    EXPECT_TRUE(data.UsedPictures.Contains("Diff_1"));
    EXPECT_TRUE(data.UsedPictures.Contains("Diff_3"));
    EXPECT_EQ(data.UsedPictures.List().size(), 2u);
}

TEST(PlayerDataSerializer, PendingMatchesAreWrittenOnlyWhileThereAreAnyAndReadBack) {
    PlayerData data;
    // Needed for the last check, where the record must equal the golden text of a new record with
    // this same version.
    data.Version = "1.0.0";
    data.PendingScores.Add("a1", 395);
    data.PendingScores.Add("b2", 12);
    // A match id already in the list is ignored: a1 keeps its 395 points, neither replaced by 7
    // nor raised to 402, so the total below is 395 + 12 = 407.
    data.PendingScores.Add("a1", 7);
    const std::string text = PlayerDataSerializer::ToJson(data);
    EXPECT_NE(text.find(R"("PendingScores":{"_pendingList":[{"MatchId":"a1","Points":395},{"MatchId":"b2","Points":12}]})"),
              std::string::npos)
        << text;
    PlayerData back;
    std::string error;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(text, back, error)) << error;
    EXPECT_EQ(back.PendingScores.TotalPoints(), 407);
    back.PendingScores.Remove("a1");
    back.PendingScores.Remove("b2");
    EXPECT_EQ(PlayerDataSerializer::ToJson(back), Golden("new_record.save.data")) << "no member once all are counted";
}

TEST(PlayerDataSerializer, FloatsAlwaysCarryAPointOrAnExponentAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers get a .0 so they still read as floats. Plain notation covers 0.00001 up to
    // 1e14 here, and the exponent form takes over at 1E-06 and 1E+15. The digits are the short
    // form, not the exact stored value: 1e14f really holds 100000000376832, but the shorter text
    // reads back to the same float.
    const Case cases[] = {
        {250.0f, "250.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1234.5f, "1234.5"},
        {1e-5f, "0.00001"},
        {1e-6f, "1E-06"},
        {1e14f, "100000000000000.0"},
        {1e15f, "1E+15"},
        {3.4028235e38f, "3.4028235E+38"},
        {16777216.0f, "16777216.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerDataSerializer::FormatFloat(c.value), c.text);
        // Equality treats -0.0 and 0.0 as the same number, so for that pair it is the text check
        // above that tells the sign.
        EXPECT_EQ(std::strtof(c.text, nullptr), c.value) << c.text;
    }
    // JSON has no number for infinity, so the value is written as a quoted string.
    EXPECT_EQ(PlayerDataSerializer::FormatFloat(std::numeric_limits<float>::infinity()), "\"Infinity\"");

    // A non-finite balance is still written as valid JSON, and read back as damage: the default balance.
    PlayerData data;
    // Saving accepts non-finite values as they are; it is the reader that rejects them.
    data.PlayerResources.SaveResourceValue("Soft", std::numeric_limits<float>::infinity());
    data.PlayerResources.SaveResourceValue("Aim", std::numeric_limits<float>::quiet_NaN());
    data.PlayerResources.SaveResourceValue("Zoom", 3.0f);
    PlayerData back;
    std::string error;
    std::vector<std::string> problems;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(PlayerDataSerializer::ToJson(data), back, error, &problems)) << error;
    back.Initialize();
    // One problem each for Soft and Aim. Zoom, stored beside them, still gives its 3 and not the
    // fallback of 5.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(back.PlayerResources.LoadResourceValue("Soft", 5.0f), 5.0f);
    EXPECT_EQ(back.PlayerResources.LoadResourceValue("Aim", 5.0f), 5.0f);
    EXPECT_EQ(back.PlayerResources.LoadResourceValue("Zoom", 5.0f), 3.0f);
}

} // namespace
} // namespace twinspot
