/*
 * Checks that a screen laid over a map keeps taps, presses and wheel notches from what lies
 * beneath when its root blocks, and lets them through when it does not. The fixture stacks the
 * screen's canvas over a map whose button and wheel counter record what gets through.
 * PokeThePlayButton sends the same events over the map's button on each call, and the tests
 * compare the counts under different modes and states of the root. Stage coordinates grow upwards,
 * so y 1500 is in the top half.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScreenRoot.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

// Counts the wheel notches that reach its node.
class WheelCounter final : public ComponentOf<WheelCounter>, public IScrollHandler {
public:
    void OnScroll(const PointerEventData&, float notches) override { received += notches; }
    float received = 0.0f;
};

using Blocking = ScreenRoot::Blocking;

// A map with a Play button and a wheel-driven view under it, and a screen drawn over the map on a canvas
// of its own: a full-screen root whose background lets hits through (as a match screen's does) with one
// button of its own in the top half.
class BlockingScreenTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Node* view = Box("MapView", {540, 960}, {1080, 1920});
        view->AddComponent<Image>();
        wheel = view->AddComponent<WheelCounter>();
        play = AddButton("MapPlay", {540, 400}, mapClicks, view);

        Node* upper = stage->CreateRoot("ScreenCanvas");
        // Sorting order 10 puts this canvas above the map, so a raycast meets the screen first.
        upper->AddComponent<Canvas>()->SetSortingOrder(10);
        screen = Box("Screen", {540, 960}, {1080, 1920}, upper);
        // With the background no raycast target, a point outside the screen's own button falls
        // through to the map, so a block seen there has to come from the ScreenRoot.
        screen->AddComponent<Image>()->SetRaycastTarget(false);
        own = AddButton("Own", {540, 1500}, ownClicks, screen);
        root = &ScreenRoot::On(*screen);
        Step();
    }
    Button* AddButton(const char* name, Vector2 centre, int& clicks, Node* parent) {
        Node* node = Box(name, centre, {300, 120}, parent);
        node->AddComponent<Image>();
        auto* button = node->AddComponent<Button>();
        // The listener holds the counter by reference, so the counter has to live as long as
        // clicks can arrive.
        button->OnClick().Add([&clicks] { ++clicks; }).Release();
        return button;
    }
    void Wheel(Vector2 at) {
        engine->GetInput().QueuePointerMove(at);
        engine->GetInput().QueueWheel(1.0f);
        Step();
    }
    // Taps and a notch of the wheel over the map's button, where the screen has nothing of its own.
    void PokeThePlayButton() {
        Tap({540, 400});
        // Holding the press for one frame lets IsPressed be read before the release. Tap clicks
        // once and this press and release once more, so an unblocked call adds 2 clicks and 1
        // notch.
        engine->GetInput().QueuePointerDown({540, 400});
        Step();
        pressedThrough = play->IsPressed();
        engine->GetInput().QueuePointerUp({540, 400});
        Step();
        Wheel({540, 400});
    }

    WheelCounter* wheel = nullptr;
    Button* play = nullptr;
    Button* own = nullptr;
    Node* screen = nullptr;
    ScreenRoot* root = nullptr;
    int mapClicks = 0;
    int ownClicks = 0;
    bool pressedThrough = false;
};

TEST_F(BlockingScreenTest, ANonBlockingScreenLetsTapsPressesAndTheWheelThroughItsEmptyParts) {
    PokeThePlayButton();
    EXPECT_EQ(mapClicks, 2) << "the fault a blocking screen prevents: the covered map's button clicks";
    EXPECT_TRUE(pressedThrough);
    EXPECT_EQ(wheel->received, 1.0f);
}

TEST_F(BlockingScreenTest, ABlockingScreenTakesEveryPointerEventOverItAndPassesNoneBeneath) {
    for (const Blocking blocking : {Blocking::Area, Blocking::Window}) {
        root->SetBlocking(blocking);
        // The counters start from zero for each mode; pressedThrough needs no reset, since
        // PokeThePlayButton overwrites it.
        mapClicks = 0;
        ownClicks = 0;
        wheel->received = 0.0f;
        PokeThePlayButton();
        EXPECT_EQ(mapClicks, 0) << static_cast<int>(blocking);
        EXPECT_FALSE(pressedThrough) << "a press does not reach the map either";
        EXPECT_EQ(wheel->received, 0.0f) << "nor does the wheel";

        const RaycastHit hit = Raycaster::Raycast(*stage, {540, 400});
        EXPECT_EQ(hit.node, screen) << "the root itself is hit where nothing of its own is";
        EXPECT_EQ(hit.graphic, nullptr);
        std::vector<RaycastHit> all;
        Raycaster::RaycastAll(*stage, {540, 400}, all);
        ASSERT_EQ(all.size(), 1u) << "nothing under the root is listed";
        EXPECT_EQ(all[0].node, screen);
        EXPECT_EQ(EventSystem::TapTarget(*stage, {540, 400}), nullptr);

        Tap({540, 1500});
        EXPECT_EQ(ownClicks, 1) << "the screen's own controls still take taps";
        // The vector still holds the hit from the earlier call, so the expected size of 2 relies
        // on RaycastAll replacing its contents. The map view also lies under this point but is cut
        // off by the root.
        Raycaster::RaycastAll(*stage, {540, 1500}, all);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].node, &own->GetNode());
        EXPECT_EQ(all[1].node, screen);
    }
}

TEST_F(BlockingScreenTest, AnAreaBlocksInsideTheRootsRectangleAndAWindowBlocksEverywhere) {
    // The screen shrinks to a panel over the top half; the map's button lies outside it.
    screen->SetFixed({0.5f, 0.5f}, {1080, 900}, {0, 480});
    Step();
    // The panel is now centred 480 above 960, at y 1440, and covers 990 to 1890, while the map's
    // button spans 340 to 460.
    root->SetBlocking(Blocking::Area);
    PokeThePlayButton();
    EXPECT_EQ(mapClicks, 2) << "outside the area the map takes taps";
    EXPECT_EQ(wheel->received, 1.0f);
    Tap({100, 1100});
    EXPECT_EQ(mapClicks, 2) << "inside it nothing beneath does";

    root->SetBlocking(Blocking::Window);
    // The same point outside the panel is now blocked, so the counts stay where the area mode left
    // them.
    PokeThePlayButton();
    EXPECT_EQ(mapClicks, 2);
    EXPECT_EQ(wheel->received, 1.0f);
}

TEST_F(BlockingScreenTest, AHiddenDisabledOrNonBlockingRootLetsEventsThrough) {
    // Each row changes one thing about a blocking root and then puts it back, so the rows do not
    // affect one another. The first row changes nothing and shows that the block is there to be
    // lifted.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        bool through;
    } cases[] = {
        {"blocking", [] {}, [] {}, false},
        {"inactive", [this] { screen->SetActive(false); },
         [this] { screen->SetActive(true); }, true},
        {"disabled", [this] { root->SetEnabled(false); },
         [this] { root->SetEnabled(true); }, true},
        {"no block", [this] { root->SetBlocking(Blocking::None); },
         [this] { root->SetBlocking(Blocking::Window); }, true},
        {"group lets hits through",
         [this] { screen->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         [this] { Node::Destroy(screen->GetComponent<CanvasGroup>()); }, true},
    };
    for (const auto& c : cases) {
        root->SetBlocking(Blocking::Window);
        c.change();
        Step();
        mapClicks = 0;
        wheel->received = 0.0f;
        PokeThePlayButton();
        EXPECT_EQ(mapClicks, c.through ? 2 : 0) << c.what;
        EXPECT_EQ(wheel->received, c.through ? 1.0f : 0.0f) << c.what;
        c.undo();
        Step();
    }
}

TEST_F(BlockingScreenTest, HandlersAboveABlockingRootInItsOwnTreeGetNothingEither) {
    // A blocking panel inside a control: the control lies under the panel, so a tap on the panel does
    // not click it.
    int outerClicks = 0;
    Node* outer = Box("Outer", {540, 960}, {1000, 1000}, screen);
    // Outer has no graphic of its own, so taps and the wheel reach its handlers by climbing from
    // the panel's image, and that climb is what the block has to cut.
    auto* outerButton = outer->AddComponent<Button>();
    outerButton->OnClick().Add([&outerClicks] { ++outerClicks; }).Release();
    outer->AddComponent<WheelCounter>();
    Node* panel = Box("Panel", {540, 960}, {600, 600}, outer);
    panel->AddComponent<Image>();
    Tap({540, 960});
    EXPECT_EQ(outerClicks, 1) << "without a block the tap climbs to the control";
    ScreenRoot::On(*panel).SetBlocking(Blocking::Area);
    Tap({540, 960});
    Wheel({540, 960});
    // Still the one click from before the block was set.
    EXPECT_EQ(outerClicks, 1);
    EXPECT_EQ(outer->GetComponent<WheelCounter>()->received, 0.0f);
    EXPECT_EQ(EventSystem::TapTarget(*stage, {540, 960}), nullptr);
}

} // namespace
} // namespace twinspot
