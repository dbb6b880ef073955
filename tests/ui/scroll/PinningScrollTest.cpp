/*
 * Scrolls a long list to chosen offsets and checks which of two stand-alone copies of row 80 is
 * active. The fixture builds the view, content and rows, hands both copies to the component and
 * then pins the row. Tests move the list through ScrollTo and read the copies' own active flags
 * straight afterwards, with no frame in between, so the component has to react to the scroll
 * itself.
 */
#include "ui/scroll/PinningScroll.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/StageFixture.h"
#include "engine/ui/ScrollRect.h"

namespace twinspot {
namespace {

constexpr int ROWS = 100;
constexpr float ROW_HEIGHT = 100.0f;
constexpr float VIEW_HEIGHT = 1000.0f;

// A leaderboard of 100 rows of 100 units in a viewport of 1000, with the two pinned copies of a row.
class PinningScrollTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Node* view = Box("View", {540, 960}, {800, VIEW_HEIGHT});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetInertia(false);
        Node* content = view->AddChild("Content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, ROWS * ROW_HEIGHT});
        scroll->SetContent(content);
        for (int i = 0; i < ROWS; ++i) {
            Node* row = content->AddChild("Row" + std::to_string(i));
            row->SetAnchors({0, 1}, {1, 1});
            row->SetPivot({0.5f, 1});
            row->SetSizeDelta({0, ROW_HEIGHT});
            // Rows hang from the content's top edge, so row i covers 100 * i to 100 * i + 100
            // below it; row 80 covers 8000 to 8100.
            row->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(i)});
        }
        top = Box("TopCopy", {540, 1410}, {800, ROW_HEIGHT});
        bottom = Box("BottomCopy", {540, 510}, {800, ROW_HEIGHT});
        pinning = view->AddComponent<PinningScroll>();
        pinning->Setup(top, bottom, scroll, view);
        Step();
        pinning->SetPinnedItem(80, content->Child(80));
    }

    // Scrolls so that the content's top stands `offset` units above the viewport's top.
    void ScrollTo(float offset) {
        // The normalized position is 1 at the top and 0 at the bottom. The list can travel 10000 -
        // 1000 = 9000 units, so an offset of 4500 gives 0.5 and offsets outside 0 to 9000 have no
        // place in the list.
        scroll->SetVerticalNormalizedPosition(1.0f - offset / (ROWS * ROW_HEIGHT - VIEW_HEIGHT));
    }

    ScrollRect* scroll = nullptr;
    Node* top = nullptr;
    Node* bottom = nullptr;
    PinningScroll* pinning = nullptr;
};

TEST_F(PinningScrollTest, TheCopyOnTheSideOfTheHiddenRowIsShownAndNoneOnceTheRowIsFullyVisible) {
    struct Case {
        const char* name;
        float offset;
        bool top;
        bool bottom;
    };
    // The view shows offset to offset + 1000. At 7050 it ends at 8050 and cuts row 80 in half,
    // which still counts as hidden below; at 7990 the row starts 10 units inside the top edge; at
    // 8050 its upper half is gone.
    for (const Case& c : {Case{"at the top", 0.0f, false, true},
                          Case{"row just below the view", 6900.0f, false, true},
                          Case{"row half in at the bottom", 7050.0f, false, true},
                          Case{"row fully in", 7500.0f, false, false},
                          Case{"row at the very top", 7990.0f, false, false},
                          Case{"row half out at the top", 8050.0f, true, false},
                          Case{"at the bottom", 9000.0f, true, false}}) {
        SCOPED_TRACE(c.name);
        ScrollTo(c.offset);
        EXPECT_EQ(top->ActiveSelf(), c.top);
        EXPECT_EQ(bottom->ActiveSelf(), c.bottom);
    }
}

TEST_F(PinningScrollTest, ResetAndNoItemHideBothCopies) {
    // The list starts at the top with row 80 far below, so the bottom copy is on before Reset.
    ASSERT_TRUE(bottom->ActiveSelf());
    pinning->Reset();
    EXPECT_FALSE(bottom->ActiveSelf());
    pinning->SetPinnedItem(0, nullptr);
    // With row 80 pinned this offset would show the top copy; with a null item it must not.
    ScrollTo(9000.0f);
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_FALSE(bottom->ActiveSelf());
}

TEST_F(PinningScrollTest, ADestroyedPinningStopsFollowingTheScroll) {
    Node::Destroy(pinning);
    Step();
    // Both copies are switched off by hand, so a subscription left behind by the destroyed
    // component would show itself by turning the top copy on.
    top->SetActive(false);
    bottom->SetActive(false);
    ScrollTo(9000.0f);
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_FALSE(bottom->ActiveSelf());
}

} // namespace
} // namespace twinspot
