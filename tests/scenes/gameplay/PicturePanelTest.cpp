/*
 * Checks that a picture panel shows the one layout that fits the last round of a level. LastRound
 * builds a small level, which reaches the panel directly or through the controller's Initialized
 * event; the tests then read back the current layout, the active child nodes and the orientation
 * told on the bus. The last test goes on to fill the chosen layout with results, so the level has
 * to be set first. The panel is built afresh for each test on the canvas, container and bus of
 * ScreenFixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "gameplay/match/PictureResult.h"
#include "gameplay/pictures/LevelData.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayController.h"
#include "scenes/gameplay/PicturePanelBuilder.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "ui/gameplay/PicturePanel.h"
#include "ui/gameplay/UIPictureLayout.h"

namespace twinspot {
namespace {

class PicturePanelTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        horizontalDummy = Sprite::Create(Texture::Solid(8, 6, 0x111111FFu));
        verticalDummy = Sprite::Create(Texture::Solid(6, 8, 0x222222FFu));
        panel = PicturePanelBuilder::Build(*canvas, container, horizontalDummy, verticalDummy);
    }
    // Horizontals come first and ids count from P0: LastRound(1, 2) gives P0 horizontal, then P1
    // and P2 vertical.
    static LevelData LastRound(int horizontal, int vertical) {
        LevelData level;
        level.RoundsData.resize(2);
        level.RoundsData[0].Pictures.resize(3); // an earlier round does not count
        for (int i = 0; i < horizontal + vertical; ++i) {
            PictureData picture;
            picture.Id = "P" + std::to_string(i);
            picture.Orientation = i < horizontal ? Orientation::Horizontal : Orientation::Vertical;
            level.RoundsData[1].Pictures.push_back(picture);
        }
        return level;
    }

    std::shared_ptr<Sprite> horizontalDummy;
    std::shared_ptr<Sprite> verticalDummy;
    PicturePanel* panel = nullptr;
};

TEST_F(PicturePanelTest, EveryMixOfALastRoundGetsAMatchingLayoutAndItsOrientation) {
    std::vector<Orientation> told;
    // Release() keeps the subscription alive after the temporary handle is gone. The lambda holds
    // told by reference, so this signal must not fire once the test body has returned.
    bus->Subscribe<PictureOrientationSignal>([&](const PictureOrientationSignal& s) { told.push_back(s.Orientation); }).Release();
    for (int total = 1; total <= PicturePanelBuilder::MAX_PICTURES; ++total) {
        for (int horizontal = 0; horizontal <= total; ++horizontal) {
            const int vertical = total - horizontal;
            SCOPED_TRACE(std::to_string(horizontal) + " horizontal, " + std::to_string(vertical) + " vertical");
            // The list collects over all mixes; without this the check for exactly one signal
            // would fail from the second mix on.
            told.clear();
            panel->OnLevelInitialized(5, LastRound(horizontal, vertical));
            UIPictureLayout* layout = panel->CurrentLayout();
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->HorizontalCount(), horizontal);
            EXPECT_EQ(layout->VerticalCount(), vertical);
            EXPECT_TRUE(layout->GetNode().ActiveSelf());
            int shown = 0;
            Node& root = panel->GetNode();
            for (std::size_t i = 0; i < root.ChildCount(); ++i) {
                shown += root.Child(i)->ActiveSelf() ? 1 : 0;
            }
            EXPECT_EQ(shown, 1) << "only the chosen layout shows";
            ASSERT_EQ(told.size(), 1u);
            // A tie counts as vertical: one horizontal and one vertical picture must tell
            // Vertical.
            EXPECT_EQ(told[0], horizontal > vertical ? Orientation::Horizontal : Orientation::Vertical);
        }
    }
    // A mix no layout has: nothing chosen, nothing shown.
    panel->OnLevelInitialized(5, LastRound(4, 0));
    EXPECT_EQ(panel->CurrentLayout(), nullptr);
}

TEST_F(PicturePanelTest, ALevelLoadedByTheMatchControllerChoosesTheLayout) {
    auto controller = std::make_shared<GameplayController>();
    container.BindInstance<GameplayController>(controller);
    // The panel from SetUp was built before the controller was in the container, so a second one
    // is built after the binding to listen to it.
    PicturePanel* listening = PicturePanelBuilder::Build(*canvas, container, horizontalDummy, verticalDummy);
    const LevelData level = LastRound(0, 2);
    controller->Initialized().Invoke(7, level);
    ASSERT_NE(listening->CurrentLayout(), nullptr);
    EXPECT_EQ(listening->CurrentLayout()->VerticalCount(), 2);
    Node::Destroy(&listening->GetNode());
    Step();
    controller->Initialized().Invoke(8, level); // the destroyed panel no longer listens
}

TEST_F(PicturePanelTest, UnfinishedPicturesShowTheDummyOfTheirOrientation) {
    const LevelData level = LastRound(1, 1);
    panel->OnLevelInitialized(3, level);
    std::vector<PictureResult> results(2);
    // The results point into the level, so the level must outlive them.
    results[0].PictureData = &level.RoundsData[1].Pictures[0];
    // One difference is still open here, so the horizontal slot must show its dummy; the vertical
    // result below has both found and must show the real picture.
    results[0].DifferencePoints = {{true}, {false}};
    results[1].PictureData = &level.RoundsData[1].Pictures[1];
    results[1].DifferencePoints = {{true}, {true}};
    panel->FillByImages(results);
    Node& layout = panel->CurrentLayout()->GetNode();
    EXPECT_EQ(layout.FindDeep("Horizontal0")->GetComponent<Image>()->GetSprite(), horizontalDummy);
    EXPECT_EQ(layout.FindDeep("Vertical0")->GetComponent<Image>()->GetSprite(),
              sprites->Image1(level.RoundsData[1].Pictures[1]));
}

} // namespace
} // namespace twinspot
