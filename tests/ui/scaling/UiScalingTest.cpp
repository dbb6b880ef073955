/*
 * Bakes a panel's layout at several screen ratios, changes the screen and checks which snapshot is
 * put back on the panel. The baked position, size and scale are all multiples of the ratio, so a
 * value read from the panel names the snapshot it came from. Most tests call Apply directly while
 * the canvas root is inactive; one activates the root to cover the enable and update paths. The
 * last test checks the float comparison on its own.
 */
#include "engine/frame/EngineContext.h"
#include "ui/scaling/UiScaling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

// A panel whose layout is baked on three screens of ratio 1.5, 2.0 and 2.2 (width over height), with
// the panel moved to x = 15, 20 or 22 so that the chosen snapshot shows in its position.
class UiScalingTest : public ::testing::Test {
protected:
    UiScalingTest() {
        Node* root = stage.CreateRoot("Canvas");
        panel = root->AddChild("Panel");
        // The root is off before the component is added, so enabling applies nothing until a test
        // switches the root on.
        root->SetActive(false);
        scaling = root->AddComponent<UiScaling>();
        scaling->SetTargets({panel});
    }
    // Height is fixed at 1000, so 1.45 becomes 1450 by 1000. Rounding matters because a float
    // product just under a whole number would otherwise be cut to one pixel less.
    void SetRatio(float ratio) { engine.GetScreen().SetSize(static_cast<int>(std::lround(ratio * 1000.0f)), 1000); }

    void BakeAt(float ratio) {
        SetRatio(ratio);
        panel->SetAnchoredPosition({ratio * 10.0f, 0.0f});
        panel->SetSizeDelta({ratio * 100.0f, 50.0f});
        panel->SetLocalScale(ratio);
        scaling->Bake();
    }
    // Baked out of order on purpose, so that sorted entries can't come from the order of the
    // calls.
    void BakeThree() {
        BakeAt(2.2f);
        BakeAt(1.5f);
        BakeAt(2.0f);
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* panel = nullptr;
    UiScaling* scaling = nullptr;
};

TEST_F(UiScalingTest, BakedEntriesAreKeptSortedByRatio) {
    BakeThree();
    const auto& entries = scaling->ScalingData();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FLOAT_EQ(entries[0].aspectRatio, 1.5f);
    EXPECT_FLOAT_EQ(entries[1].aspectRatio, 2.0f);
    EXPECT_FLOAT_EQ(entries[2].aspectRatio, 2.2f);
    EXPECT_FLOAT_EQ(entries[1].data[0].anchoredPosition.x, 20.0f);
}

TEST_F(UiScalingTest, ApplyUsesTheSnapshotThatFitsTheScreen) {
    BakeThree();
    struct Case {
        float screen;
        float baked;
    };
    // The choice is not simply the nearest ratio: 1.8 takes 1.5 although 2.0 is closer, and 1.2,
    // below the smallest, takes 2.2. 1.95 does take 2.0.
    for (const Case c : {Case{1.45f, 1.5f}, Case{1.8f, 1.5f}, Case{2.15f, 2.2f}, Case{2.5f, 2.2f}, Case{1.2f, 2.2f},
                         Case{2.0f, 2.0f}, Case{1.95f, 2.0f}}) {
        SCOPED_TRACE(c.screen);
        SetRatio(c.screen);
        // Moves the panel off every baked position, so a match afterwards must come from Apply.
        panel->SetAnchoredPosition({-1.0f, -1.0f});
        scaling->Apply();
        EXPECT_NEAR(panel->AnchoredPosition().x, c.baked * 10.0f, 1e-3f);
        EXPECT_NEAR(panel->SizeDelta().x, c.baked * 100.0f, 1e-2f);
        EXPECT_NEAR(panel->LocalScale().x, c.baked, 1e-4f);
    }
}

TEST_F(UiScalingTest, ASingleSnapshotServesEveryScreen) {
    BakeAt(2.0f);
    SetRatio(0.5f);
    panel->SetAnchoredPosition({});
    scaling->Apply();
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 20.0f);
}

TEST_F(UiScalingTest, BakingARatioTwiceIsRefusedUnlessRewriting) {
    BakeAt(2.0f);
    // The panel now differs from its snapshot at the same ratio: 20 in the entry means the second
    // bake was refused, 99 means it replaced the first. The entry count stays 1 either way.
    panel->SetAnchoredPosition({99.0f, 0.0f});
    scaling->Bake();
    ASSERT_EQ(scaling->ScalingData().size(), 1u);
    EXPECT_FLOAT_EQ(scaling->ScalingData()[0].data[0].anchoredPosition.x, 20.0f);

    scaling->SetRewriteOnBake(true);
    scaling->Bake();
    ASSERT_EQ(scaling->ScalingData().size(), 1u);
    EXPECT_FLOAT_EQ(scaling->ScalingData()[0].data[0].anchoredPosition.x, 99.0f);
}

TEST_F(UiScalingTest, EnablingAppliesAndUpdatesFollowAResizeOnlyWhenAsked) {
    BakeThree();
    SetRatio(1.5f);
    panel->SetAnchoredPosition({});
    scaling->GetNode().SetActive(true);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 15.0f);
    SetRatio(2.2f);
    // The screen has changed but the component was not asked to run on update, so the panel keeps
    // 15.
    stage.RunFrame();
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 15.0f);
    scaling->SetExecuteOnUpdate(true);
    stage.RunFrame();
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 22.0f);
}

TEST_F(UiScalingTest, ApplyingWithNothingBakedChangesNothing) {
    panel->SetAnchoredPosition({7.0f, 7.0f});
    scaling->Apply();
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 7.0f);
    EXPECT_FALSE(UiScaling::ChooseEntry({}, 1.0f).has_value());
}

TEST(UiScalingRatio, ApproximatelyIsRelativeToTheMagnitude) {
    EXPECT_TRUE(UiScaling::Approximately(2.0f, 2.0f + 1e-6f));
    EXPECT_FALSE(UiScaling::Approximately(2.0f, 2.0001f));
    EXPECT_TRUE(UiScaling::Approximately(0.0f, 0.0f));
}

} // namespace
} // namespace twinspot
