#include "userdata/data/PlayerDataSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RecordFixtures.h"

namespace twinspot {
namespace {

using testing::FillEveryField;
using testing::Golden;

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
    EXPECT_EQ(PlayerDataSerializer::ToJson(back), text);
    EXPECT_EQ(back.PlayerInfo.CurrentName(), full.PlayerInfo.CurrentName());
    EXPECT_EQ(back.PlayerResources.LoadResourceValue("Aim", -1.0f), 0.1f);
    ASSERT_NE(back.UsedPictures.TryGet("Diff_27"), nullptr);
    EXPECT_EQ(back.UsedPictures.TryGet("Diff_27")->DateTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.PlayerTutorial.State(), TutorialState::MetaNextLevel);
}

TEST(PlayerDataSerializer, AnyMemberOrderAbsentMembersKeepDefaultsUnknownMembersIgnored) {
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
    EXPECT_EQ(data.PlayerProgress.CurrentAttempt(), 0);
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Zoom", 0.0f), 3.0f);
    EXPECT_TRUE(data.PlayerResources.LastEnergyRefillTimestamp().IsMinValue());
    EXPECT_EQ(data.PlayerResources.InfinityEnergyStartTimestamp(), DateTime::UtcFromCivil(2026, 1, 2, 3, 4, 5));
    EXPECT_FALSE(data.PlayerInfo.CurrentName().has_value());
    EXPECT_TRUE(data.UsedPictures.List().empty());
}

TEST(PlayerDataSerializer, MalformedTextOrWrongTypesFailTheRead) {
    const char* cases[] = {
        "",
        "{",
        "not json",
        "[]",
        "null",
        R"({"Version":1})",
        R"({"PlayerProgress":{"LastLevelId":"4"}})",
        R"({"PlayerProgress":{"LastLevelId":4.5}})",
        R"({"PlayerProgress":{"LastLevelId":null}})",
        R"({"PlayerProgress":{"LastLevelId":2147483648}})",
        R"({"PlayerProgress":[]})",
        R"({"UsedPictures":{"_usedPicturesList":{}}})",
        R"({"UsedPictures":{"_usedPicturesList":[7]}})",
        R"({"UsedPictures":{"_usedPicturesList":[{"Id":null}]}})",
        R"({"UsedPictures":{"_usedPicturesList":[{"Id":"a","DateTime":"yesterday"}]}})",
        R"({"PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":"250"}]}})",
        R"({"PlayerResources":{"LastEnergyRefillTimestamp":0}})",
        R"({"PlayerTutorial":{"State":8}})",
        R"({"DailyReward":{"LastTimeReward":1e30}})",
        R"({"Version":"1"} trailing)",
    };
    for (const char* text : cases) {
        PlayerData data;
        std::string error;
        EXPECT_FALSE(PlayerDataSerializer::FromJson(text, data, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlayerDataSerializer, FloatsAlwaysCarryAPointOrAnExponentAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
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
        EXPECT_EQ(std::strtof(c.text, nullptr), c.value) << c.text;
    }
    EXPECT_EQ(PlayerDataSerializer::FormatFloat(std::numeric_limits<float>::infinity()), "\"Infinity\"");

    // Non-finite balances stay representable: written as the texts the reader accepts.
    PlayerData data;
    data.PlayerResources.SaveResourceValue("Soft", std::numeric_limits<float>::infinity());
    data.PlayerResources.SaveResourceValue("Aim", std::numeric_limits<float>::quiet_NaN());
    PlayerData back;
    std::string error;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(PlayerDataSerializer::ToJson(data), back, error)) << error;
    back.Initialize();
    EXPECT_TRUE(std::isinf(back.PlayerResources.LoadResourceValue("Soft", 0.0f)));
    EXPECT_TRUE(std::isnan(back.PlayerResources.LoadResourceValue("Aim", 0.0f)));
}

} // namespace
} // namespace twinspot
