#pragma once

#include "http/HttpMessage.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace twinspot::server {

struct EventServerSettings {
    // Request threads: the only threads that run handlers. Waiting for bytes costs no thread.
    int Threads = 8;
    HttpLimits Limits;
    // A request whose first byte has arrived must arrive whole within this time; an answer must leave within it.
    std::chrono::milliseconds RequestTimeout{10'000};
    // A kept-alive connection without a request is closed after this time.
    std::chrono::milliseconds IdleTimeout{60'000};
    std::size_t MaxConnections = 10'000;
    std::size_t MaxConnectionsPerAddress = 256;
    // Peers exempt from the per-address cap (reverse proxies that carry many clients).
    std::set<std::string> UncappedAddresses;
    // SO_REUSEPORT: several processes share the port. Off unless asked, so that a port in use is refused.
    bool ReusePort = false;
};

// An HTTP/1.1 server on one event thread (epoll): it accepts, reads and parses requests without blocking, so a slow
// or idle connection holds no thread. Whole requests go to a fixed pool of request threads, which run the handler
// and send the answer; what the socket does not take at once is written by the event thread.
class EventServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // The answer to a request refused before it reached the handler (malformed, too large, timed out).
    using Refusal = std::function<HttpResponse(int status)>;

    EventServer(Handler handler, Refusal refusal, EventServerSettings settings);
    ~EventServer();
    EventServer(const EventServer&) = delete;
    EventServer& operator=(const EventServer&) = delete;

    // Binds and listens; answers the port (useful with port 0) or -1, with the reason in BindError().
    int Bind(const std::string& host, int port);
    const std::string& BindError() const { return _bindError; }
    // Serves until Stop(); blocks. Answers false when the event loop could not run.
    bool Serve();
    // From any thread: stops accepting, lets the requests being handled finish, closes every connection.
    void Stop();
    std::size_t OpenConnections() const { return _open.load(); }

private:
    struct Connection {
        int Fd = -1;
        std::string Peer;
        std::string In;
        std::string Out;
        std::size_t OutAt = 0;
        bool Busy = false;
        bool CloseAfterWrite = false;
        bool ContinueSent = false;
        bool Capped = true;
        std::chrono::steady_clock::time_point LastActivity;
        std::chrono::steady_clock::time_point RequestStart;
        bool RequestStarted = false;
    };
    struct Job {
        int Fd = -1;
        HttpRequest Request;
    };
    struct Finished {
        int Fd = -1;
        std::string Unsent;
        bool KeepAlive = true;
        bool Failed = false;
    };

    void Loop();
    void Accept();
    void OnReadable(Connection& connection);
    void OnWritable(Connection& connection);
    // Parses what the connection holds: dispatches a whole request, answers a refused one, or waits for more.
    void Advance(Connection& connection);
    void Queue(Connection& connection, std::string text, bool closeAfter);
    void Arm(Connection& connection);
    void Close(int fd);
    void Sweep(std::chrono::steady_clock::time_point now);
    void DrainFinished();
    void Work();

    Handler _handler;
    Refusal _refusal;
    EventServerSettings _settings;
    std::string _bindError;
    int _listen = -1;
    int _epoll = -1;
    int _wake = -1;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _open{0};
    std::map<int, std::unique_ptr<Connection>> _connections;
    std::map<std::string, std::size_t> _perAddress;

    std::mutex _jobsMutex;
    std::condition_variable _jobsReady;
    std::deque<Job> _jobs;
    bool _workersStop = false;
    std::vector<std::thread> _workers;

    std::mutex _finishedMutex;
    std::vector<Finished> _finished;
};

} // namespace twinspot::server
