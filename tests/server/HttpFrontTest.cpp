// The HTTP front on its own: the request parser, the client address behind proxies, and connections that are slow,
// idle or too many, against an in-process service. Waits are for socket events (an answer, the server closing),
// each bounded by a receive timeout that only a fault reaches.
#include "ServiceFixture.h"

#include "http/ClientAddress.h"
#include "http/HttpFront.h"
#include "http/HttpMessage.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace twinspot::server::test {
namespace {

// Checks the HTTP front from the inside outwards: first the parser and the client address rule as
// plain functions, then a running front over real loopback sockets. The parser tests feed whole
// texts and look at the outcome, the refusal status and the number of bytes consumed. For the
// socket tests a fixture binds a free port and serves on its own thread, with short timeouts and
// two request threads. RawSocket then plays clients that a proper HTTP library would not imitate:
// stalled, idle, or over the connection limit.
TEST(HttpMessage, ParsesWholeRequestsAndRefusesBadOnes) {
    struct Case {
        const char* Name;
        std::string Text;
        HttpParse::State Outcome;
        int Status;
    };
    // 70 KB of one header value, which is over the parser's limit for a head.
    const std::string big(70 * 1024, 'x');
    // Status is 0 unless the request is refused, when it is the HTTP status to answer. A body
    // declared as 70,000 bytes is refused from the head alone, and an oversized head is refused
    // even before its blank line arrives, so neither has to be collected first.
    const Case cases[] = {
        {"get", "GET /healthz HTTP/1.1\r\nHost: a\r\n\r\n", HttpParse::State::Complete, 0},
        {"post", "POST /Client/X HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", HttpParse::State::Complete, 0},
        {"head only", "POST /Client/X HTTP/1.1\r\nContent-Length: 2\r\n\r\n{", HttpParse::State::Incomplete, 0},
        {"no blank line", "GET / HTTP/1.1\r\nHost: a\r\n", HttpParse::State::Incomplete, 0},
        {"body too large", "POST / HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", HttpParse::State::Refused, 413},
        {"bad length", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", HttpParse::State::Refused, 400},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", HttpParse::State::Refused, 400},
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", HttpParse::State::Refused, 411},
        {"version", "GET / HTTP/2.0\r\n\r\n", HttpParse::State::Refused, 505},
        {"not http", "GET / FTP\r\n\r\n", HttpParse::State::Refused, 400},
        {"absolute target", "GET http://a/ HTTP/1.1\r\n\r\n", HttpParse::State::Refused, 400},
        {"bad escape", "GET /a%zz HTTP/1.1\r\n\r\n", HttpParse::State::Refused, 400},
        {"folded header", "GET / HTTP/1.1\r\n continued\r\n\r\n", HttpParse::State::Refused, 400},
        {"space before colon", "GET / HTTP/1.1\r\nHost : a\r\n\r\n", HttpParse::State::Refused, 400},
        {"huge head", "GET / HTTP/1.1\r\nX: " + big + "\r\n\r\n", HttpParse::State::Refused, 431},
        {"huge head unfinished", "GET / HTTP/1.1\r\nX: " + big, HttpParse::State::Refused, 431},
        {"unknown expectation", "POST / HTTP/1.1\r\nExpect: magic\r\n\r\n", HttpParse::State::Refused, 417},
    };
    for (const auto& c : cases) {
        // A new request for each text, so nothing parsed from one case can be left over for the
        // next.
        HttpRequest request;
        const auto parse = ParseHttpRequest(c.Text, {}, request);
        EXPECT_EQ(parse.Outcome, c.Outcome) << c.Name;
        EXPECT_EQ(parse.Status, c.Status) << c.Name;
    }
}

// One buffer may hold several requests, and the parser takes the first and says where it ended.
// The test also fixes when a connection stays open and how a path is decoded.
TEST(HttpMessage, ReadsPipelinedRequestsConnectionRulesAndPaths) {
    // Nothing separates the two requests: only the length of 3 says that the body is \"abc\" and
    // that the next byte begins another request.
    const std::string two = "POST /Content/a%20b?x=1 HTTP/1.1\r\nX-Authorization: T\r\nContent-Length: 3\r\n\r\nabc"
                            "GET /healthz HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
    HttpRequest first;
    const auto parse = ParseHttpRequest(two, {}, first);
    ASSERT_EQ(parse.Outcome, HttpParse::State::Complete);
    EXPECT_EQ(first.Method, "POST");
    // The %20 is decoded to a space and the query after the question mark is not part of the path.
    EXPECT_EQ(first.Path, "/Content/a b");
    EXPECT_EQ(first.Body, "abc");
    EXPECT_EQ(first.Header("x-authorization"), "T");
    // HTTP/1.1 keeps a connection open unless told otherwise; HTTP/1.0, as in the second request,
    // closes it unless asked to keep it.
    EXPECT_TRUE(first.KeepAlive);
    HttpRequest second;
    // Consumed is the offset at which the next request starts.
    ASSERT_EQ(ParseHttpRequest(std::string_view(two).substr(parse.Consumed), {}, second).Outcome,
              HttpParse::State::Complete);
    EXPECT_EQ(second.Path, "/healthz");
    EXPECT_TRUE(second.KeepAlive) << "HTTP/1.0 asked to keep the connection";

    // Connection holds a list of tokens in any letter case, so \"TE, Close\" closes just as
    // \"close\" does.
    const struct {
        const char* Text;
        bool KeepAlive;
    } connections[] = {
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: TE, Close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
    };
    for (const auto& c : connections) {
        HttpRequest request;
        ASSERT_EQ(ParseHttpRequest(c.Text, {}, request).Outcome, HttpParse::State::Complete) << c.Text;
        EXPECT_EQ(request.KeepAlive, c.KeepAlive) << c.Text;
    }
    HttpRequest waiting;
    const auto expecting = ParseHttpRequest("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n", {}, waiting);
    EXPECT_EQ(expecting.Outcome, HttpParse::State::Incomplete);
    // The request is still incomplete, as its 5 body bytes are missing, but the flag tells the
    // caller that the client waits for a 100 answer before sending them.
    EXPECT_TRUE(expecting.ExpectsContinue);
}

TEST(ClientAddress, ForwardedForIsReadFromTrustedProxiesOnly) {
    const std::set<std::string> proxies = {"10.0.0.1", "10.0.0.2"};
    struct Case {
        const char* Peer;
        const char* ForwardedFor;
        const char* Client;
    };
    const Case cases[] = {
        {"10.0.0.1", "203.0.113.5", "203.0.113.5"},
        {"10.0.0.1", "1.1.1.1, 203.0.113.5", "203.0.113.5"}, // the client may write anything on the left
        {"10.0.0.1", "203.0.113.5, 10.0.0.2", "203.0.113.5"}, // through two trusted proxies
        {"10.0.0.1", "2001:db8::7", "2001:db8::7"},
        {"10.0.0.1", "", "10.0.0.1"},
        {"10.0.0.1", "10.0.0.2", "10.0.0.1"},
        {"10.0.0.1", "1.1.1.1, not-an-address", "10.0.0.1"},
        {"192.0.2.9", "203.0.113.5", "192.0.2.9"}, // not a trusted proxy: its header is ignored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClientAddressOf(c.Peer, c.ForwardedFor, proxies), c.Client) << c.Peer << " / " << c.ForwardedFor;
    }
}

// A raw loopback socket with a receive timeout that only a fault reaches.
class RawSocket {
public:
    explicit RawSocket(int port) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Ten seconds is far above the front's 300 ms timeouts, so reaching it means that the
        // server failed to act, not that it was slow.
        timeval limit{10, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("connect failed");
        }
    }
    ~RawSocket() { ::close(_fd); }
    // Two copies would close the same descriptor twice. Without copying there is no implicit move
    // either, which is why the tests keep these sockets behind unique_ptr.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the whole test program. A failed assertion leaves just this function, not the calling test.
    void Send(const std::string& text) { ASSERT_EQ(::send(_fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size())); }
    // Reads until the server closes the connection (or the fault timeout passes); answers what arrived.
    std::string ReadToClose(bool& closed) {
        std::string text;
        char buffer[4096];
        for (;;) {
            const auto n = ::recv(_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // Zero is an orderly close. A reset counts as closed too: it can arrive when the
            // server closes with bytes still unread. After a timeout the flag is false.
            closed = n == 0 || errno == ECONNRESET;
            return text;
        }
    }
    // Reads one whole answer whose body is `bodyBytes` long.
    std::string ReadAnswer() {
        std::string text;
        char buffer[4096];
        // The size is asked for only once the blank line is there, since AnswerSize relies on
        // finding it. A head of 120 bytes with a Content-Length of 15 is whole at 135 bytes.
        while (text.find("\r\n\r\n") == std::string::npos || text.size() < AnswerSize(text)) {
            const auto n = ::recv(_fd, buffer, sizeof buffer, 0);
            // On a close, an error or a timeout the caller gets what has arrived, perhaps nothing,
            // and its check of the status line then fails.
            if (n <= 0) {
                return text;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    static std::size_t AnswerSize(const std::string& text) {
        const auto at = text.find("Content-Length: ");
        const auto head = text.find("\r\n\r\n") + 4;
        // The header name with its colon and space is 16 characters long, and stoul stops at the
        // line end after the digits. An answer without the header, such as 100 Continue, ends with
        // its head.
        return at == std::string::npos ? head : head + std::stoul(text.substr(at + 16));
    }

    int _fd;
};

const std::string HEALTH = "GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n";

// The front with two request threads and short timeouts over the in-process service.
class HttpFrontTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, because the connection limit has to be chosen
    // before the front is built.
    void Start(std::size_t perAddress = 256) {
        HttpFrontSettings settings;
        settings.Threads = 2;
        settings.RequestTimeout = std::chrono::milliseconds(300);
        settings.IdleTimeout = std::chrono::milliseconds(300);
        settings.MaxConnectionsPerAddress = perAddress;
        _front = std::make_unique<HttpFront>(*_service.Backend, settings);
        // Port 0 lets the system pick a free port. Binding happens before the thread starts, so
        // clients can use the port as soon as this returns.
        _port = _front->Bind("127.0.0.1", 0);
        ASSERT_GT(_port, 0) << _front->BindError();
        _thread = std::thread([this] { _front->Serve(); });
    }
    void TearDown() override {
        if (_front) {
            // Stop comes before join, because the thread is inside Serve until the front is told
            // to end.
            _front->Stop();
            _thread.join();
        }
    }

    InProcessService _service;
    // Declared after the service it refers to, so it is destroyed first.
    std::unique_ptr<HttpFront> _front;
    std::thread _thread;
    int _port = 0;
};

// With 20 stalled clients against two request threads, a front that gave each connection a thread
// would have none left for the new client.
TEST_F(HttpFrontTest, SlowClientsHoldNoRequestThreadAndAreCutOff) {
    Start();
    // Many more stalled requests than request threads: a head without its body, and a head never finished.
    std::vector<std::unique_ptr<RawSocket>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawSocket>(_port));
        // Even clients send 1 of 50 promised body bytes; odd ones stop before the blank line that
        // ends a head.
        slow.back()->Send(i % 2 == 0 ? "POST /Client/GetAccountInfo HTTP/1.1\r\nContent-Length: 50\r\n\r\n{"
                                     : "GET /healthz HTTP/1.1\r\nHost: t\r\n");
    }
    RawSocket fresh(_port);
    fresh.Send(HEALTH);
    EXPECT_TRUE(fresh.ReadAnswer().starts_with("HTTP/1.1 200 OK")) << "a new client waited behind slow ones";
    for (auto& socket : slow) {
        bool closed = false;
        const auto answer = socket->ReadToClose(closed);
        EXPECT_TRUE(closed) << "a stalled request was not cut off";
        // A request that was begun gets a 408 before the close, unlike an idle connection, which
        // is closed without a word.
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
    }
}

// Connections that wait between requests must not occupy a thread, whether they stay silent or
// come back at once with the next request.
TEST_F(HttpFrontTest, IdleKeptAliveClientsHoldNoRequestThreadAndAreClosed) {
    Start();
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<RawSocket>(_port));
        idle.back()->Send(HEALTH);
        ASSERT_TRUE(idle.back()->ReadAnswer().starts_with("HTTP/1.1 200 OK"));
    }
    // Sixteen busy keep-alive clients on two request threads: none starves.
    std::vector<std::thread> clients;
    // Atomic because sixteen threads count into it.
    std::atomic<int> answered{0};
    for (int i = 0; i < 16; ++i) {
        clients.emplace_back([this, &answered] {
            RawSocket socket(_port);
            for (int call = 0; call < 10; ++call) {
                socket.Send(HEALTH);
                if (socket.ReadAnswer().starts_with("HTTP/1.1 200 OK")) {
                    ++answered;
                }
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    // 16 clients with 10 calls each; one missing answer on any connection shows here.
    EXPECT_EQ(answered, 160);
    for (auto& socket : idle) {
        bool closed = false;
        // No text may arrive before the close: the idle client has no request open that a 408
        // could answer.
        EXPECT_TRUE(socket->ReadToClose(closed).empty());
        EXPECT_TRUE(closed) << "an idle connection was kept past the idle timeout";
    }
}

// The limit counts open connections per client address, and here all of them come from loopback.
TEST_F(HttpFrontTest, ConnectionsPerAddressAreCapped) {
    Start(4);
    std::vector<std::unique_ptr<RawSocket>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawSocket>(_port));
        held.back()->Send(HEALTH);
        // Waiting for each answer makes sure the server has taken the connection before the one
        // over the limit arrives.
        ASSERT_TRUE(held.back()->ReadAnswer().starts_with("HTTP/1.1 200 OK"));
    }
    RawSocket over(_port);
    bool closed = false;
    over.Send(HEALTH);
    // The connection over the limit is closed without an answer, although it sent a valid request.
    EXPECT_TRUE(over.ReadToClose(closed).empty());
    EXPECT_TRUE(closed);
    held.pop_back();
    // The freed place is taken by the next client (the server sees the close before this connection).
    for (;;) {
        // A refused attempt closes its socket at the end of the round, so retries do not use up
        // the free place.
        RawSocket again(_port);
        again.Send(HEALTH);
        if (again.ReadAnswer().starts_with("HTTP/1.1 200 OK")) {
            break;
        }
    }
}

TEST_F(HttpFrontTest, RoutesAnswerInTheEnvelopeAndRefusalsClose) {
    Start();
    // The cases are a GET on an operation, an operation name with a decoded space, an unknown
    // path, a call without a ticket, and a client that waits for leave to send its body.
    const struct {
        std::string Request;
        const char* StatusLine;
    } cases[] = {
        {"GET /Client/GetAccountInfo HTTP/1.1\r\n\r\n", "HTTP/1.1 405"},
        {"POST /Client/Get%20Info HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404"},
        {"POST /nowhere HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404"},
        {"POST /Client/GetAccountInfo HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}",
         "HTTP/1.1 401"},
        {"POST /Client/GetAccountInfo HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n", "HTTP/1.1 100"},
    };
    for (const auto& c : cases) {
        // A connection of its own for each case, since a refusal may close the one it came on.
        RawSocket socket(_port);
        socket.Send(c.Request);
        const auto answer = socket.ReadAnswer();
        EXPECT_TRUE(answer.starts_with(c.StatusLine)) << c.Request << "\n"
                                                      << answer;
        // The 100 is an interim answer without a body, so there is no envelope to look for.
        if (!answer.starts_with("HTTP/1.1 100")) {
            EXPECT_NE(answer.find("\"errorCode\""), std::string::npos) << answer;
        }
    }
    RawSocket refused(_port);
    // No body byte is sent, so the refusal rests on the declared length. The connection has to
    // close afterwards: a body arriving later would be taken for the next request.
    refused.Send("POST /Client/X HTTP/1.1\r\nContent-Length: 999999\r\n\r\n");
    bool closed = false;
    const auto answer = refused.ReadToClose(closed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace twinspot::server::test
