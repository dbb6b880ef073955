/*
 * Checks how WindowsStack keeps track of open windows purely from the opened and closed signals on
 * the bus. Tests call Show and Hide on real windows, which announce themselves, and then query the
 * stack's count and its lookup by window type. The two can disagree: the count follows the
 * signals, while the type lookup needs a window that still exists.
 */
#include "engine/frame/EngineContext.h"
#include "ui/windows/WindowsStack.h"

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "ui/windows/TestWindows.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot {
namespace {

using testing::BoosterShopWindow;
using testing::RewardWindow;
using testing::ShopWindow;

class WindowsStackTest : public ::testing::Test {
protected:
    WindowsStackTest() {
        bus->Declare<WindowOpenedSignal>();
        bus->Declare<WindowClosedSignal>();
        // Follows the signal declarations and comes before any window is shown, so no opening is
        // missed.
        stack.Initialize();
        Node* root = stage.CreateRoot("Windows");
        shop = root->AddChild("Shop")->AddComponent<ShopWindow>();
        boosterShop = root->AddChild("BoosterShop")->AddComponent<BoosterShopWindow>();
        reward = root->AddChild("Reward")->AddComponent<RewardWindow>();
        // Windows announce themselves through this bus, so it must be the one the stack was given.
        // The casts let the braced list hold three different window classes.
        for (WindowBase* window : {static_cast<WindowBase*>(shop), static_cast<WindowBase*>(boosterShop),
                                   static_cast<WindowBase*>(reward)}) {
            window->SetSignalBus(bus.get());
        }
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    WindowsStack stack{bus};
    ShopWindow* shop = nullptr;
    BoosterShopWindow* boosterShop = nullptr;
    RewardWindow* reward = nullptr;
};

TEST_F(WindowsStackTest, CountsOpenWindowsThroughTheirSignals) {
    EXPECT_EQ(stack.GetWindowsCount(), 0);
    shop->Show();
    reward->Show();
    EXPECT_EQ(stack.GetWindowsCount(), 2);
    shop->Hide();
    EXPECT_EQ(stack.GetWindowsCount(), 1);
    EXPECT_FALSE(stack.IsWindowOpened<ShopWindow>());
    EXPECT_TRUE(stack.IsWindowOpened<RewardWindow>());
    reward->Hide();
    EXPECT_EQ(stack.GetWindowsCount(), 0);
}

// The stack counts openings, not distinct windows: two shows and one hide leave 1, and the type
// still counts as open.
TEST_F(WindowsStackTest, AWindowOpenedTwiceNeedsTwoCloses) {
    reward->Show();
    reward->Show();
    reward->Hide();
    EXPECT_EQ(stack.GetWindowsCount(), 1);
    EXPECT_TRUE(stack.IsWindowOpened<RewardWindow>());
    reward->Hide();
    EXPECT_EQ(stack.GetWindowsCount(), 0);
}

TEST_F(WindowsStackTest, ClosingAWindowThatIsNotOpenChangesNothing) {
    shop->Show();
    // The reward window was never shown, so its close must not take away the shop's entry; the
    // count stays at 1 instead of falling to 0.
    reward->Hide();
    EXPECT_EQ(stack.GetWindowsCount(), 1);
    EXPECT_TRUE(stack.IsWindowOpened<ShopWindow>());
}

TEST_F(WindowsStackTest, ASubclassCountsAsItsBase) {
    boosterShop->Show();
    // One open window answers for its own class and for its bases, but not for a sibling class
    // such as RewardWindow.
    EXPECT_TRUE(stack.IsWindowOpened<ShopWindow>());
    EXPECT_TRUE(stack.IsWindowOpened<BoosterShopWindow>());
    EXPECT_TRUE(stack.IsWindowOpened<WindowBase>());
    EXPECT_FALSE(stack.IsWindowOpened<RewardWindow>());
}

TEST_F(WindowsStackTest, AWindowThatNeverClosesHoldsTheCountUntilReset) {
    shop->Show();
    reward->Show();
    // Neither window is hidden, so the reset alone brings the count from 2 to 0.
    stack.ResetStack();
    EXPECT_EQ(stack.GetWindowsCount(), 0);
    EXPECT_FALSE(stack.IsWindowOpened<WindowBase>());
}

TEST_F(WindowsStackTest, AWindowDestroyedWhileOpenStaysCountedButIsNeverTouched) {
    shop->Show();
    Node::Destroy(&shop->GetNode());
    stage.RunFrame();
    // Destruction does not count as a close, so the entry remains, but the type lookup no longer
    // finds the window.
    EXPECT_EQ(stack.GetWindowsCount(), 1);
    EXPECT_FALSE(stack.IsWindowOpened<ShopWindow>());
    // The count goes from 1 to 2 and back, so later windows are tracked correctly beside the dead
    // entry.
    reward->Show();
    reward->Hide();
    EXPECT_EQ(stack.GetWindowsCount(), 1);
}

TEST_F(WindowsStackTest, ADisposedStackStopsListening) {
    stack.Dispose();
    // The window still announces itself on the live bus; the count stays at 0 because the stack no
    // longer subscribes.
    shop->Show();
    EXPECT_EQ(stack.GetWindowsCount(), 0);
    EXPECT_EQ(bus->SubscriberCount<WindowOpenedSignal>(), 0u);
    EXPECT_EQ(bus->SubscriberCount<WindowClosedSignal>(), 0u);
}

} // namespace
} // namespace twinspot
