/*
 * Puts a connection handler and its error view between a real login service and a scripted
 * backend, and follows what the player sees when sign-in fails. Each click or signal acts at once,
 * while backend replies sit in a main-thread queue until Settle drains it. Assertions before
 * Settle therefore check the immediate reaction, and those after it the outcome of the sign-in.
 * The fixture starts the handler, so a test only has to start the login or fire the error signal.
 */
#include "startup/ConnectionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/reachability/BackendReachability.h"
#include "services/backend/PlayFabLogin.h"

namespace twinspot {
namespace {

// The reply to any operation while the backend is up, not only to logins, since Send does not look
// at the call.
constexpr const char* LOGIN_OK =
    R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"ticket","NewlyCreated":false}})";

// A backend that refuses every call until it is switched on; replies are queued like a real transport's.
class SwitchableBackend final : public IBackendTransport {
public:
    explicit SwitchableBackend(MainThreadQueue& queue) : _queue(queue) {}
    bool up = false;
    std::vector<std::string> operations;

    void Send(BackendCall call, ReplyHandler onReply) override {
        // Recorded before the outcome is chosen, so refused calls count in Logins() as well.
        operations.push_back(call.Operation);
        BackendReply reply;
        // Read when the call is sent: switching the backend on later does not change a refusal
        // that is already queued.
        if (up) {
            reply = {200, LOGIN_OK, "", {}};
        } else {
            reply.TransportError = "Connection refused";
        }
        // Both are captured by value because the locals of Send are gone by the time the queue
        // runs this.
        _queue.Post([reply, onReply] { onReply(reply); });
    }
    std::size_t Logins() const {
        std::size_t count = 0;
        for (const auto& operation : operations) {
            // A search from the end limited to position 0 is a starts-with test, so the different
            // login operations count alike.
            count += operation.rfind("Login", 0) == 0 ? 1U : 0U;
        }
        return count;
    }

private:
    MainThreadQueue& _queue;
};

class ConnectionHandlerTest : public ::testing::Test {
protected:
    ConnectionHandlerTest() {
        bus.Declare<ConnectionErrorSignal>();
        Node* root = engine.GetStage().CreateRoot("ConnectionCanvas");
        Node* panel = root->AddChild("ConnectionErrorView");
        header = panel->AddChild("Header")->AddComponent<Text>();
        retry = panel->AddChild("ConnectionRetryButton")->AddComponent<Button>();
        reload = panel->AddChild("ConnectionReloadButton")->AddComponent<Button>();
        view = root->AddComponent<UIConnectionErrorView>();
        view->Configure({panel, header, nullptr, retry, nullptr, reload, nullptr});
        handler = std::make_unique<ConnectionHandler>(ConnectionHandler::Dependencies{
            bus, login, reachability, *view, [] { return UIConnectionErrorView::Texts{"No way on", "", "", ""}; },
            [this] { ++reloads; }});
        // Started here so that the handler is listening before a test makes anything fail.
        handler->Start();
    }

    // Delivers the replies under way, as the frame loop does.
    void Settle() { queue.Drain(); }

    // The order of these members matters: each service is built from one above it, and destruction
    // in reverse takes the handler down before the login, bus and scene it works with.
    MainThreadQueue queue;
    SwitchableBackend backend{queue};
    PlayFabClient client{backend, "TITLE"};
    PlayFabLogin login{client, "device-1", true};
    BackendReachability reachability{client};
    SignalBus bus;
    EngineContext engine;
    Text* header = nullptr;
    Button* retry = nullptr;
    Button* reload = nullptr;
    UIConnectionErrorView* view = nullptr;
    std::unique_ptr<ConnectionHandler> handler;
    int reloads = 0;
};

TEST_F(ConnectionHandlerTest, AFailedSignInShowsTheViewAndRetryWorksOnceTheBackendAnswers) {
    ScopedLogCapture quiet;
    EXPECT_FALSE(view->IsShown()) << "hidden until something fails";
    login.Start();
    Settle();
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(header->GetText(), "No way on") << "the texts are set when it is shown";

    int retried = 0;
    // Fired while the view is already up, so the handler has to take over the callback without a
    // fresh failure.
    bus.Fire(ConnectionErrorSignal{[&] { ++retried; }});
    // The backend is still away: Retry signs in again, fails, and the view comes back with the callback kept.
    retry->Click();
    EXPECT_FALSE(view->IsShown()) << "Retry hides the view at once";
    Settle();
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(retried, 0) << "the callback waits for a working backend";
    EXPECT_EQ(backend.Logins(), 2U);

    backend.up = true;
    retry->Click();
    Settle();
    EXPECT_FALSE(view->IsShown());
    EXPECT_TRUE(login.IsLogged());
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(backend.Logins(), 3U);

    // A later sign-in of its own does not run the callback again.
    login.Reload();
    Settle();
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(reloads, 0);
}

TEST_F(ConnectionHandlerTest, RetryWhileTheBackendAnswersRunsTheCallbackAtOnceOrOnlyHides) {
    backend.up = true;
    login.Start();
    Settle();
    ASSERT_TRUE(login.IsLogged());
    const std::size_t logins = backend.Logins();

    struct Case {
        bool withCallback;
        int expectedRuns;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        int runs = 0;
        // Both branches of the conditional need one type, hence the explicit std::function;
        // nullptr then converts to an empty one.
        bus.Fire(ConnectionErrorSignal{c.withCallback ? std::function<void()>([&] { ++runs; }) : nullptr});
        ASSERT_TRUE(view->IsShown());
        // Calls the handler directly instead of clicking, and checks the run count before Settle
        // to show that no reply is awaited.
        handler->Retry();
        EXPECT_FALSE(view->IsShown());
        EXPECT_EQ(runs, c.expectedRuns);
        Settle();
        // Draining the queue would bring out a second run caused by a late reply.
        EXPECT_EQ(runs, c.expectedRuns) << "run once";
    }
    EXPECT_EQ(backend.Logins(), logins) << "a reachable backend is not signed in to again";
}

TEST_F(ConnectionHandlerTest, ReloadRestartsTheStartUpAndForgetsTheCallback) {
    ScopedLogCapture quiet;
    login.Start();
    Settle();
    int retried = 0;
    bus.Fire(ConnectionErrorSignal{[&] { ++retried; }});
    reload->Click();
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(reloads, 1);

    // The start-up's own sign-in succeeds: the forgotten callback does not run, nor after a later Retry.
    backend.up = true;
    login.Reload();
    Settle();
    // Carries no callback, so anything Retry ran now could only be the one kept from before the
    // reload.
    bus.Fire(ConnectionErrorSignal{});
    handler->Retry();
    Settle();
    EXPECT_EQ(retried, 0);
    EXPECT_EQ(reloads, 1);
}

TEST_F(ConnectionHandlerTest, AfterDisposalItNeitherShowsNorActs) {
    bus.Fire(ConnectionErrorSignal{});
    ASSERT_TRUE(view->IsShown());
    handler->Dispose();
    reload->Click();
    EXPECT_EQ(reloads, 0) << "the view's buttons no longer reach it";
    // Disposal left the view shown. It is hidden by hand so that the next check can tell whether
    // the signal brings it back.
    view->Hide();
    bus.Fire(ConnectionErrorSignal{});
    EXPECT_FALSE(view->IsShown());
}

} // namespace
} // namespace twinspot
