// The store purchases a record holds: written with the balances only once there is one, read back, and
// marked once.
#include <gtest/gtest.h>

#include <string>

#include "userdata/data/PlayerData.h"
#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {
namespace {

// Follows the purchase ids through marking, writing and reading, then feeds the reader a list with
// a wrong entry.
TEST(GrantedPurchases, AreSavedWithTheBalancesOnceThereIsOneAndReadBack) {
    PlayerData record;
    const std::string without = PlayerDataSerializer::ToJson(record);
    EXPECT_EQ(without.find("GrantedPurchases"), std::string::npos) << "a record without purchases reads as before";

    int dirty = 0;
    // The callback counts real changes: three adds, one of them a repeat, must call it twice.
    record.PlayerResources.SetDirtyCallback([&dirty] { ++dirty; });
    record.PlayerResources.AddGrantedPurchase("p-1");
    record.PlayerResources.AddGrantedPurchase("p-2");
    record.PlayerResources.AddGrantedPurchase("p-1");
    EXPECT_EQ(dirty, 2) << "marking a purchase twice changes nothing";
    const std::string text = PlayerDataSerializer::ToJson(record);
    // The ids keep the order in which they were first added, and the repeat leaves no second
    // entry.
    EXPECT_NE(text.find(R"("GrantedPurchases":["p-1","p-2"])"), std::string::npos) << text;

    PlayerData back;
    std::string error;
    ASSERT_TRUE(PlayerDataSerializer::FromJson(text, back, error)) << error;
    EXPECT_TRUE(back.PlayerResources.IsPurchaseGranted("p-2"));
    EXPECT_FALSE(back.PlayerResources.IsPurchaseGranted("p-3"));
    // Writing the record again gives identical text, so the trip loses or reorders nothing.
    EXPECT_EQ(PlayerDataSerializer::ToJson(back), text);

    PlayerData wrong;
    std::vector<std::string> problems;
    // The number 7 stands where a text id belongs. The read as a whole still succeeds, and the
    // damage shows only in the optional problems list.
    EXPECT_TRUE(PlayerDataSerializer::FromJson(R"({"PlayerResources":{"GrantedPurchases":[7]}})", wrong, error, &problems));
    EXPECT_TRUE(wrong.PlayerResources.GrantedPurchases().empty()) << "an id that is not text is not taken";
    ASSERT_EQ(problems.size(), 1U) << "and the damaged member is noted like any member of the wrong type";
    EXPECT_NE(problems[0].find("GrantedPurchases"), std::string::npos) << problems[0];
}

} // namespace
} // namespace twinspot
