/*
 * Drives PopupChain directly: tests schedule windows, step the loop, and read each window's shown
 * counter. The chain sits on the loop only while something is queued, and in a frame it opens at
 * most one window, provided the windows stack is empty. The stack learns of openings and closings
 * through the signal bus, so Show and Hide on the windows are what block and release the queue.
 */
#include "engine/frame/EngineContext.h"
#include "ui/windows/PopupChain.h"

#include <gtest/gtest.h>

#include "core/flow/LoopFixture.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "ui/windows/TestWindows.h"
#include "ui/windows/WindowSignals.h"
#include "ui/windows/WindowsStack.h"

namespace twinspot {
namespace {

using testing::RewardWindow;
using testing::ShopWindow;

// The chain on a hand-driven game loop over a real windows stack.
class PopupChainTest : public testing::LoopFixture {
protected:
    PopupChainTest() {
        bus->Declare<WindowOpenedSignal>();
        bus->Declare<WindowClosedSignal>();
        stack->Initialize();
        Node* root = stage.CreateRoot("Windows");
        shop = root->AddChild("Shop")->AddComponent<ShopWindow>();
        daily = root->AddChild("Daily")->AddComponent<RewardWindow>();
        tournament = root->AddChild("Tournament")->AddComponent<RewardWindow>();
        // The casts give the braced list a single element type; it could not be deduced from
        // pointers to two different window classes.
        for (WindowBase* window : {static_cast<WindowBase*>(shop), static_cast<WindowBase*>(daily),
                                   static_cast<WindowBase*>(tournament)}) {
            window->SetSignalBus(bus.get());
        }
    }
    // Takes the chain off the loop while the base fixture is still intact, since this body runs
    // before the base destructor.
    ~PopupChainTest() override { chain->Dispose(); }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::shared_ptr<WindowsStack> stack = std::make_shared<WindowsStack>(bus);
    std::shared_ptr<PopupChain> chain = std::make_shared<PopupChain>(stack, loop);
    ShopWindow* shop = nullptr;
    RewardWindow* daily = nullptr;
    RewardWindow* tournament = nullptr;
};

TEST_F(PopupChainTest, APopupScheduledOnAFreeScreenShowsInTheNextFrame) {
    chain->Schedule(daily);
    // Schedule opens nothing by itself; it queues the window and puts the chain on the loop.
    EXPECT_EQ(daily->shown, 0);
    EXPECT_TRUE(chain->IsRegistered());
    Frame();
    EXPECT_EQ(daily->shown, 1);
    EXPECT_EQ(stack->GetWindowsCount(), 1);
    // The daily window is still open here, yet the chain has left: an empty queue is what takes it
    // off the loop.
    EXPECT_FALSE(chain->IsRegistered());
    EXPECT_EQ(WaitingOnLoop(), 0u);
}

TEST_F(PopupChainTest, PopupsWaitForTheShopAndThenOpenOneAtATimeInOrder) {
    shop->Show();
    chain->Schedule(daily);
    chain->Schedule(tournament);
    // Several frames, to show that the wait depends on the shop and not on a frame count.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(daily->shown, 0);
    EXPECT_EQ(tournament->shown, 0);

    shop->Hide();
    Frame();
    EXPECT_EQ(daily->shown, 1);
    EXPECT_EQ(tournament->shown, 0);
    Frame();
    Frame();
    EXPECT_EQ(tournament->shown, 0) << "the second popup waits while the first is open";

    daily->Hide();
    Frame();
    EXPECT_EQ(tournament->shown, 1);
    EXPECT_FALSE(chain->IsRegistered());
}

TEST_F(PopupChainTest, AtMostOneWindowOpensPerFrameEvenIfTheFirstDoesNotAnnounceItself) {
    // A window that skips the base Show leaves the stack empty; the chain still opens one per frame.
    class SilentWindow final : public ComponentOf<SilentWindow, WindowBase> {
    public:
        void Show() override { ++shown; }
        int shown = 0;
    };
    // The stack never hears of this window, so it still counts as empty in the next frame. Only
    // the limit of one opening per frame can then hold the daily popup back.
    auto* silent = stage.CreateRoot("Silent")->AddComponent<SilentWindow>();
    chain->Schedule(silent);
    chain->Schedule(daily);
    Frame();
    EXPECT_EQ(silent->shown, 1);
    EXPECT_EQ(daily->shown, 0);
    Frame();
    EXPECT_EQ(daily->shown, 1);
}

TEST_F(PopupChainTest, PausedChainDropsNewPopupsAndHoldsQueuedOnes) {
    chain->Schedule(daily);
    chain->SetPaused(true);
    chain->Schedule(tournament);
    // The popup queued before the pause is kept and the one that came during it is refused, which
    // leaves one.
    EXPECT_EQ(chain->ScheduledCount(), 1u);
    Frame();
    Frame();
    EXPECT_EQ(daily->shown, 0);
    // With a popup still queued the paused chain stays on the loop, so lifting the pause is enough
    // to resume without another Schedule.
    EXPECT_TRUE(chain->IsRegistered());

    chain->SetPaused(false);
    Frame();
    EXPECT_EQ(daily->shown, 1);
    // Frees the screen, so the tournament popup would open in the next frame if it had been
    // queued.
    daily->Hide();
    Frame();
    EXPECT_EQ(tournament->shown, 0) << "a popup scheduled while paused is never shown";
}

TEST_F(PopupChainTest, ClearEmptiesTheQueueAndTheChainLeavesTheLoop) {
    shop->Show();
    chain->Schedule(daily);
    chain->Clear();
    // Closing the shop removes the other reason to wait, which leaves the cleared queue as the
    // only explanation for nothing opening.
    shop->Hide();
    Frame();
    EXPECT_EQ(daily->shown, 0);
    EXPECT_FALSE(chain->IsRegistered());
}

TEST_F(PopupChainTest, TheChainComesBackForPopupsScheduledAfterItLeft) {
    chain->Schedule(daily);
    Frame();
    // The chain left the loop when its queue ran empty in the frame above, so the next Schedule
    // has to register it again.
    daily->Hide();
    chain->Schedule(tournament);
    chain->Schedule(daily);
    EXPECT_EQ(WaitingOnLoop(), 1u) << "registered once for a queue of two";
    Frame();
    EXPECT_EQ(tournament->shown, 1);
    tournament->Hide();
    Frame();
    // Twice in total, once before the chain left and once after: a window already shown can be
    // scheduled again.
    EXPECT_EQ(daily->shown, 2);
}

TEST_F(PopupChainTest, AWindowDestroyedWhileWaitingIsPassedOver) {
    shop->Show();
    chain->Schedule(daily);
    chain->Schedule(tournament);
    // The daily popup is at the head of the queue when it goes. The chain has to drop that entry
    // and reach the tournament popup within the same frame, as only one frame follows the shop's
    // closing.
    Node::Destroy(&daily->GetNode());
    stage.RunFrame();
    shop->Hide();
    Frame();
    EXPECT_EQ(tournament->shown, 1);
}

TEST_F(PopupChainTest, DisposeLeavesTheLoopAndRefusesNewPopups) {
    chain->Schedule(daily);
    chain->Dispose();
    EXPECT_EQ(WaitingOnLoop(), 0u);
    // Had this been accepted, the chain would be back on the loop and the frame below would open
    // the window.
    chain->Schedule(tournament);
    Frame();
    EXPECT_EQ(daily->shown, 0);
    EXPECT_EQ(tournament->shown, 0);
}

} // namespace
} // namespace twinspot
