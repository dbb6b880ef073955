/*
 * Checks the client side of the PlayFab protocol at two levels. The PlayFabClient tests put a
 * scripted transport under the client: a test sets the next reply, makes a call, drains the queue,
 * then looks at the handler results and the recorded requests. The HttpExchange test sends through
 * a QueuedTransport to a real HTTP server on the loopback interface and compares what the server
 * saw with the replies that came back. Both transports deliver through a MainThreadQueue, so
 * results appear once the test drains or pumps it.
 */
#include "platform/backend/client/PlayFabClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/app/MainThreadQueue.h"
#include "platform/backend/client/HttpExchange.h"
#include "platform/backend/client/QueuedTransport.h"
#include "support/PumpUntil.h"

namespace twinspot {
namespace {

using twinspot::test_support::PumpUntil;

// A transport that answers from a table at once, queued like a real one.
class ScriptedTransport final : public IBackendTransport {
public:
    explicit ScriptedTransport(MainThreadQueue& queue) : _queue(queue) {}
    std::vector<BackendCall> sent;
    BackendReply next;

    // The reply is copied when the call is sent, so changing next afterwards affects later calls
    // and not one already queued. Calls are recorded in order, which makes sent[0] the first
    // request and sent[1] the second.
    void Send(BackendCall call, ReplyHandler onReply) override {
        sent.push_back(call);
        _queue.Post([reply = next, onReply] { onReply(reply); });
    }

private:
    MainThreadQueue& _queue;
};

TEST(PlayFabClient, LoginKeepsTheTicketForLaterCallsAndResultsArriveOnTheMainThread) {
    MainThreadQueue queue;
    ScriptedTransport transport(queue);
    PlayFabClient client(transport, "TITLE");
    transport.next = {200, R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"secret-ticket","NewlyCreated":true}})", "", {}};
    bool created = false;
    client.LoginWithAndroidDeviceID(
        "device-1", true, [&](const protocol::LoginResult& r) { created = r.NewlyCreated; },
        nullptr);
    EXPECT_FALSE(created) << "results never arrive inside the call";
    queue.Drain();
    EXPECT_TRUE(created);
    EXPECT_EQ(client.PlayFabId(), "P1");
    const auto login = nlohmann::json::parse(transport.sent[0].Body);
    EXPECT_EQ(login["TitleId"], "TITLE");
    EXPECT_EQ(login["AndroidDeviceId"], "device-1");
    // The login itself goes out without a ticket. The client takes SessionTicket from the reply
    // and attaches it to the next call, as sent[1] shows below.
    EXPECT_TRUE(transport.sent[0].SessionTicket.empty());

    transport.next = {200, R"({"code":200,"status":"OK","data":{"AccountInfo":{"PlayFabId":"P1"}}})", "", {}};
    client.GetAccountInfo(nullptr, nullptr);
    queue.Drain();
    EXPECT_EQ(transport.sent[1].Operation, "GetAccountInfo");
    EXPECT_EQ(transport.sent[1].SessionTicket, "secret-ticket");
}

TEST(PlayFabClient, ErrorsAndReachability) {
    MainThreadQueue queue;
    ScriptedTransport transport(queue);
    PlayFabClient client(transport, "TITLE");
    std::vector<bool> reachability;
    client.ReachabilityChanged().Add([&](bool reachable) { reachability.push_back(reachable); }).Release();

    struct Case {
        BackendReply reply;
        const char* error;
        int errorCode;
        bool reachable;
    };
    // The order matters, because one client runs through the cases and its reachability carries
    // over. The third case is HTTP 200 with code 401 in the body, and the body decides. The fifth
    // has a code of the wrong type under a 502, which gives UnknownError and counts as
    // unreachable. The last has a number where PlayFabId is normally text and still succeeds.
    const Case cases[] = {
        {{400, R"({"code":400,"status":"BadRequest","error":"NameNotAvailable","errorCode":1058,"errorMessage":"taken"})", "", {}},
         "NameNotAvailable",
         1058,
         true},
        {{0, "", "Connection refused", {}}, "ServiceUnavailable", 0, false},
        {{200, R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,"errorMessage":"no"})", "", {}},
         "NotAuthenticated",
         1074,
         true},
        {{200, "<html>proxy error</html>", "", {}}, "InvalidResponse", 0, true},
        {{502, R"({"code":"x"})", "", {}}, "UnknownError", 0, false},
        {{200, R"({"code":200,"data":{"AccountInfo":{"PlayFabId":5}}})", "", {}}, "", 0, true},
    };
    for (const auto& c : cases) {
        transport.next = c.reply;
        // Fresh for each case, so a success leaves the default error, which has to match the empty
        // name and code 0 of the last case.
        PlayFabError received;
        bool succeeded = false;
        client.GetAccountInfo([&](const protocol::GetAccountInfoResult&) { succeeded = true; },
                              [&](const PlayFabError& e) { received = e; });
        queue.Drain();
        EXPECT_EQ(received.Error, c.error) << c.reply.Body;
        EXPECT_EQ(received.ErrorCode, c.errorCode) << c.reply.Body;
        EXPECT_EQ(succeeded, std::string(c.error).empty()) << c.reply.Body;
        EXPECT_EQ(client.IsReachable(), c.reachable) << c.reply.Body;
    }
    // Reachability per case is true, false, true, true, false, true. Only changes are reported:
    // the first case adds nothing because the client already counts as reachable, and the fourth
    // repeats the third, so four entries remain.
    EXPECT_EQ(reachability, (std::vector<bool>{false, true, false, true}));
    const PlayFabError taken{400, "BadRequest", "NameNotAvailable", 1058, "taken", {{"DisplayName", {"in use"}}}};
    EXPECT_EQ(taken.GenerateErrorReport("UpdateUserTitleDisplayName"),
              "UpdateUserTitleDisplayName failed: NameNotAvailable (1058): taken; DisplayName: in use");
}

TEST(PlayFabClient, RepliesAfterTheClientIsGoneAreDropped) {
    MainThreadQueue queue;
    ScriptedTransport transport(queue);
    transport.next = {200, R"({"code":200,"data":{}})", "", {}};
    bool called = false;
    {
        PlayFabClient client(transport, "TITLE");
        client.GetAccountInfo([&](const protocol::GetAccountInfoResult&) { called = true; }, nullptr);
    }
    // The queued job outlives the client and still calls the handler it was given, so the drop has
    // to happen inside the handler that the client passed to the transport.
    queue.Drain();
    EXPECT_FALSE(called);
}

TEST(HttpExchange, SpeaksTheProtocolOverHttp) {
    httplib::Server server;
    std::string seenTicket;
    std::string seenBody;
    server.Post("/Client/GetAccountInfo", [&](const httplib::Request& request, httplib::Response& response) {
        seenTicket = request.get_header_value("X-Authorization");
        seenBody = request.body;
        response.set_content(R"({"code":200,"status":"OK","data":{}})", "application/json");
    });
    server.Post("/Client/LoginWithCustomID", [](const httplib::Request&, httplib::Response& response) {
        response.status = 429;
        response.set_header("Retry-After", "7");
        response.set_content(R"({"code":429,"status":"TooManyRequests","error":"x","errorCode":1199})", "application/json");
    });
    std::string seenIdentityTicket;
    server.Post("/Identity/Facebook/Login", [&](const httplib::Request& request, httplib::Response& response) {
        seenIdentityTicket = request.get_header_value("X-Authorization");
        response.set_content(R"({"code":200,"status":"OK","data":{}})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    MainThreadQueue queue;
    // The base address ends in a slash while the routes above begin with one, so joining must not
    // double it: the path has to come out as /Client/GetAccountInfo.
    QueuedTransport transport(queue, HttpExchange("http://127.0.0.1:" + std::to_string(port) + "/"));
    std::vector<BackendReply> replies;
    transport.Send({"GetAccountInfo", "{\"a\":1}", "ticket-123"}, [&](const BackendReply& r) { replies.push_back(r); });
    transport.Send({"LoginWithCustomID", "{}", ""}, [&](const BackendReply& r) { replies.push_back(r); });
    transport.Send({"Identity/Facebook/Login", "{}", "ticket-456"}, [&](const BackendReply& r) { replies.push_back(r); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return replies.size() == 3; }));
    // The indexes rely on replies arriving in the order of the Send calls. The seen strings are
    // ready too, since the server fills them before it responds.
    EXPECT_EQ(replies[0].HttpStatus, 200);
    EXPECT_EQ(seenTicket, "ticket-123");
    EXPECT_EQ(seenBody, "{\"a\":1}");
    EXPECT_EQ(replies[1].HttpStatus, 429);
    EXPECT_EQ(replies[1].RetryAfterSeconds, 7);
    EXPECT_EQ(replies[2].HttpStatus, 200) << "the identity provider is beside the Client API";
    EXPECT_EQ(seenIdentityTicket, "ticket-456");
    // listen_after_bind returns once the server has stopped, so stop must come before join, or the
    // join would wait for ever.
    server.stop();
    serving.join();

    // Nobody listens any more: the call ends with no answer and a reason.
    transport.Send({"GetAccountInfo", "{}", ""}, [&](const BackendReply& r) { replies.push_back(r); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return replies.size() == 4; }));
    EXPECT_EQ(replies[3].HttpStatus, 0);
    EXPECT_FALSE(replies[3].TransportError.empty());
}

} // namespace
} // namespace twinspot
