/*
 * Checks how one EnterGlobalMapSignal becomes a queue of windows on a PopupChain. Each test
 * registers sources, a source being an order number with a function that returns a window or null,
 * then fires the signal and steps the loop by hand. The chain opens a waiting window once the
 * windows stack is empty, and hiding that window makes room for the next. Windows write their node
 * name into a shared log when shown, so the tests can compare the whole opening sequence.
 */
#include "ui/windows/MapPopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/LoopFixture.h"
#include "core/signals/SignalBus.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "ui/windows/PopupChain.h"
#include "ui/windows/TestWindows.h"
#include "ui/windows/WindowSignals.h"
#include "ui/windows/WindowsStack.h"

namespace twinspot {
namespace {

using testing::RewardWindow;
using testing::ShopWindow;

// A popup that notes in a shared log when it opens.
class LoggedWindow final : public ComponentOf<LoggedWindow, WindowBase> {
public:
    void Show() override {
        if (log != nullptr) {
            // Logged ahead of the base call, so the name is already in the list when the base
            // class does its part.
            log->push_back(GetNode().Name());
        }
        WindowBase::Show();
    }
    // Borrowed from the fixture, not owned; null turns the logging off.
    std::vector<std::string>* log = nullptr;
};

// The map's popups over a real chain and windows stack on a hand-driven loop; entering the map is the
// signal itself.
class MapPopupsTest : public testing::LoopFixture {
protected:
    // The signal types are declared before the stack and the popups are initialized, so the bus
    // knows them by then.
    MapPopupsTest() {
        bus->Declare<WindowOpenedSignal>();
        bus->Declare<WindowClosedSignal>();
        bus->Declare<EnterGlobalMapSignal>();
        stack->Initialize();
        popups->Initialize();
        shop = Window<ShopWindow>("Shop");
    }
    // The popups are disposed first, so they stop feeding the chain before the chain itself shuts
    // down.
    ~MapPopupsTest() override {
        popups->Dispose();
        chain->Dispose();
    }

    // Puts the window on a root node of its own. The pointer is borrowed: it stops being valid
    // when that node is destroyed.
    template <class T>
    T* Window(const char* name) {
        auto* window = stage.CreateRoot(name)->AddComponent<T>();
        window->SetSignalBus(bus.get());
        return window;
    }
    LoggedWindow* Logged(const char* name) {
        auto* window = Window<LoggedWindow>(name);
        window->log = &opened;
        return window;
    }
    void EnterMap() { bus->Fire(EnterGlobalMapSignal{}); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    // The next members depend on their declaration order: the stack takes the bus, the chain takes
    // the stack and the loop, and the popups take the chain and the bus.
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::shared_ptr<WindowsStack> stack = std::make_shared<WindowsStack>(bus);
    std::shared_ptr<PopupChain> chain = std::make_shared<PopupChain>(stack, loop);
    std::shared_ptr<MapPopups> popups = std::make_shared<MapPopups>(chain, bus);
    ShopWindow* shop = nullptr;
    // Node names in the order of the Show calls; a window shown twice would appear twice.
    std::vector<std::string> opened;
};

// Registration runs offer, daily, tournament end, and opening runs the opposite way, so only the
// order constants can explain the result.
TEST_F(MapPopupsTest, PopupsComeByOrderNotByRegistrationAndOneAtATime) {
    LoggedWindow* daily = Logged("Daily");
    LoggedWindow* tournament = Logged("TournamentEnd");
    LoggedWindow* offer = Logged("Offer");
    popups->Register(MapPopups::OFFER_ORDER, [offer] { return offer; });
    popups->Register(MapPopups::DAILY_REWARD_ORDER, [daily] { return daily; });
    popups->Register(MapPopups::TOURNAMENT_END_ORDER, [tournament] { return tournament; });

    EnterMap();
    EXPECT_TRUE(opened.empty()) << "nothing opens inside the signal";
    // More frames than one opening needs: the windows still queued must stay back while the first
    // is open.
    Frames(3);
    ASSERT_EQ(opened, std::vector<std::string>{"TournamentEnd"});
    EXPECT_EQ(stack->GetWindowsCount(), 1);

    tournament->Hide();
    Frames(3);
    ASSERT_EQ(opened, (std::vector<std::string>{"TournamentEnd", "Daily"}));
    daily->Hide();
    Frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"TournamentEnd", "Daily", "Offer"}));
    offer->Hide();
    // The spare frames give an unwanted repeat the chance to show up. With its queue empty the
    // chain is off the loop again.
    Frames(2);
    EXPECT_EQ(opened.size(), 3u) << "each popup opens once per entry";
    EXPECT_FALSE(chain->IsRegistered());
}

// Both sources use order 5, so registration is the only thing that separates them. A sort that
// does not preserve equal keys could swap the two.
TEST_F(MapPopupsTest, EqualOrdersKeepTheirRegistrationOrder) {
    LoggedWindow* first = Logged("First");
    LoggedWindow* second = Logged("Second");
    popups->Register(5, [first] { return first; });
    popups->Register(5, [second] { return second; });
    EnterMap();
    Frame();
    first->Hide();
    Frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(MapPopupsTest, ASourceWithNothingToShowIsSkippedAndAskedAgainOnTheNextEntry) {
    LoggedWindow* daily = Logged("Daily");
    bool rewardReady = false;
    // The flag is captured by reference, so the source answers anew at each entry: null the first
    // time, the window the second.
    popups->Register(MapPopups::DAILY_REWARD_ORDER, [daily, &rewardReady] { return rewardReady ? daily : nullptr; });
    EnterMap();
    Frames(2);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(chain->IsRegistered());

    rewardReady = true;
    EnterMap();
    Frame();
    EXPECT_EQ(opened, std::vector<std::string>{"Daily"});
}

TEST_F(MapPopupsTest, PopupsWaitWhileAnotherWindowIsInFront) {
    LoggedWindow* daily = Logged("Daily");
    popups->Register(MapPopups::DAILY_REWARD_ORDER, [daily] { return daily; });
    // The shop is shown before the map is entered, so the stack is already occupied when the popup
    // is queued. One frame after the shop closes is enough to let it out.
    shop->Show();
    EnterMap();
    Frames(5);
    EXPECT_TRUE(opened.empty());
    shop->Hide();
    Frame();
    EXPECT_EQ(opened, std::vector<std::string>{"Daily"});
}

TEST_F(MapPopupsTest, EnteringAgainDoesNotQueueAWindowThatWaitsOrIsOpen) {
    LoggedWindow* daily = Logged("Daily");
    LoggedWindow* tournament = Logged("TournamentEnd");
    popups->Register(MapPopups::DAILY_REWARD_ORDER, [daily] { return daily; });
    popups->Register(MapPopups::TOURNAMENT_END_ORDER, [tournament] { return tournament; });
    EnterMap();
    Frame();
    ASSERT_EQ(opened, std::vector<std::string>{"TournamentEnd"});
    // The tournament window is open and the daily one waits: a second entry adds neither.
    EnterMap();
    // Only the daily window is counted, because the tournament window left the queue when it
    // opened.
    EXPECT_EQ(chain->ScheduledCount(), 1u);
    tournament->Hide();
    Frame();
    daily->Hide();
    // A duplicate of either window would come out in these extra frames.
    Frames(3);
    EXPECT_EQ(opened, (std::vector<std::string>{"TournamentEnd", "Daily"}));
}

TEST_F(MapPopupsTest, AClosedWindowLetsTheNextOneOpenButADestroyedOneIsPassedOver) {
    LoggedWindow* tournament = Logged("TournamentEnd");
    LoggedWindow* daily = Logged("Daily");
    LoggedWindow* offer = Logged("Offer");
    popups->Register(1, [tournament] { return tournament; });
    popups->Register(2, [daily] { return daily; });
    popups->Register(3, [offer] { return offer; });
    // The shop holds all three popups in the queue, so the daily one can be destroyed while it is
    // still waiting.
    shop->Show();
    EnterMap();
    Node::Destroy(&daily->GetNode());
    // Lets the destruction take effect before the chain moves on; the daily pointer must not be
    // used from here.
    stage.RunFrame();
    shop->Hide();
    Frame();
    tournament->Hide();
    Frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"TournamentEnd", "Offer"}));
}

TEST_F(MapPopupsTest, APausedChainDropsTheMapPopups) {
    LoggedWindow* daily = Logged("Daily");
    popups->Register(MapPopups::DAILY_REWARD_ORDER, [daily] { return daily; });
    chain->SetPaused(true);
    EnterMap();
    // The pause ends before any frame runs, so an empty log means the popup was refused when it
    // was scheduled, not just delayed.
    chain->SetPaused(false);
    Frames(3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MapPopupsTest, DisposedPopupsNoLongerListenToTheMap) {
    LoggedWindow* daily = Logged("Daily");
    popups->Register(MapPopups::DAILY_REWARD_ORDER, [daily] { return daily; });
    // The fixture's destructor calls Dispose once more, so a second call has to be harmless.
    popups->Dispose();
    EXPECT_EQ(bus->SubscriberCount<EnterGlobalMapSignal>(), 0u);
    EnterMap();
    Frames(2);
    EXPECT_TRUE(opened.empty());
    // Dispose drops the registered sources as well as the subscription.
    EXPECT_EQ(popups->SourceCount(), 0u);
}

} // namespace
} // namespace twinspot
