/*
 * Runs the event loop and the request threads of the HTTP server. Serve starts the workers and
 * then runs Loop in the calling thread, which alone touches _connections. Bytes pass from
 * OnReadable to Advance, which queues a Job; Work runs the handler, sends what it can and reports
 * through _finished and the wake descriptor, and DrainFinished then resumes the connection.
 * Connections are registered one-shot, so each stays silent until Arm is called again. Bind must
 * succeed before Serve.
 */
#include "http/EventServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace twinspot::server {

namespace {

constexpr int MAX_EVENTS = 256;
constexpr std::size_t READ_CHUNK = 16 * 1024;
constexpr const char* CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

// Keeps an event loop's descriptors apart from the listener's: the wake descriptor is told by its data.
constexpr std::uint64_t WAKE_TAG = ~std::uint64_t{0};
// Connections are tagged with their descriptor, a small non-negative int, so the two highest
// values cannot collide with one.
constexpr std::uint64_t LISTEN_TAG = WAKE_TAG - 1;

std::string PeerOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
    return text;
}

// A server process holds one descriptor per connection: the soft limit is raised to the hard one.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Sends what the socket takes without waiting; answers the number of bytes sent, or -1 when the peer is gone.
ssize_t SendSome(int fd, const char* data, std::size_t size) {
    std::size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error where a SIGPIPE would
        // otherwise end the process.
        const auto n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            return -1;
        }
    }
    return static_cast<ssize_t>(sent);
}

} // namespace

EventServer::EventServer(Handler handler, Refusal refusal, EventServerSettings settings)
    : _handler(std::move(handler)),
      _refusal(std::move(refusal)),
      _settings(std::move(settings)),
      _epoll(epoll_create1(EPOLL_CLOEXEC)),
      _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (_epoll < 0 || _wake < 0) {
        throw std::runtime_error(std::string("cannot create the event loop: ") + std::strerror(errno));
    }
}

// Closes only the server's own descriptors. Client connections are closed by Serve before it
// returns, so Serve must have returned before the object is destroyed.
EventServer::~EventServer() {
    for (const int fd : {_listen, _epoll, _wake}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// Tries only the first address that getaddrinfo offers. Each failure leaves its reason in
// _bindError.
int EventServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const auto service = std::to_string(port);
    if (const int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); code != 0) {
        _bindError = gai_strerror(code);
        return -1;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        _bindError = std::strerror(errno);
        return -1;
    }
    // SO_REUSEADDR lets a restarted server bind while old connections linger; it never lets two servers listen
    // on one port. Only SO_REUSEPORT would, and only when asked.
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (_settings.ReusePort) {
        setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    }
    if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        _bindError = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // With port 0 the kernel picks the port, so the number to report has to be read back from the
    // socket.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    // Set only once the socket is listening, which is how Serve can tell that a Bind has
    // succeeded.
    _listen = fd;
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

bool EventServer::Serve() {
    if (_listen < 0) {
        return false;
    }
    RaiseDescriptorLimit();
    epoll_event listenEvent{};
    listenEvent.events = EPOLLIN;
    listenEvent.data.u64 = LISTEN_TAG;
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.u64 = WAKE_TAG;
    if (epoll_ctl(_epoll, EPOLL_CTL_ADD, _listen, &listenEvent) != 0 ||
        epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &wakeEvent) != 0) {
        return false;
    }
    for (int i = 0; i < std::max(1, _settings.Threads); ++i) {
        _workers.emplace_back([this] { Work(); });
    }
    Loop();
    {
        // The flag changes under the mutex so that a worker between testing its condition and
        // going to sleep cannot miss the wakeup.
        const std::lock_guard lock(_jobsMutex);
        _workersStop = true;
    }
    _jobsReady.notify_all();
    // The workers are joined before any connection is closed. In the other order a worker could
    // send on a descriptor number that the system has already given to something else.
    for (auto& worker : _workers) {
        worker.join();
    }
    _workers.clear();
    // Answers the workers could not send in full get one more attempt here before every connection
    // is closed.
    DrainFinished();
    while (!_connections.empty()) {
        Close(_connections.begin()->first);
    }
    return true;
}

void EventServer::Stop() {
    // Set before the wake descriptor is written, so that the loop finds the flag when epoll_wait
    // returns.
    _stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(_wake, &one, sizeof one);
}

void EventServer::Loop() {
    // A quarter of the shorter timeout, held between 10 ms and 1 s: the default 10 s and 60 s give
    // 2500 ms, cut to 1000. epoll_wait sleeps no longer than this, so Sweep runs even when no
    // descriptor has anything to report.
    const auto sweepEvery = std::max(std::chrono::milliseconds(10),
                                     std::min({_settings.RequestTimeout, _settings.IdleTimeout}) / 4);
    const auto sweepMillis = static_cast<int>(std::min<std::int64_t>(sweepEvery.count(), 1000));
    auto lastSweep = std::chrono::steady_clock::now();
    epoll_event events[MAX_EVENTS];
    while (!_stopping) {
        const int count = epoll_wait(_epoll, events, MAX_EVENTS, sweepMillis);
        if (count < 0 && errno != EINTR) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            const auto tag = events[i].data.u64;
            if (tag == WAKE_TAG) {
                // One read resets the eventfd counter however many workers wrote to it; left
                // unread it would make epoll_wait return at once every time. Reading before the
                // list is taken means that a result added later raises a new wakeup.
                std::uint64_t value = 0;
                [[maybe_unused]] const auto read = ::read(_wake, &value, sizeof value);
                DrainFinished();
            } else if (tag == LISTEN_TAG) {
                Accept();
            } else {
                const auto found = _connections.find(static_cast<int>(tag));
                // The connection may have been closed earlier in this batch, and one whose request
                // is with a worker must be left alone until DrainFinished takes it back.
                if (found == _connections.end() || found->second->Busy) {
                    continue;
                }
                auto& connection = *found->second;
                if ((events[i].events & (EPOLLERR | EPOLLHUP)) != 0 && connection.Out.empty()) {
                    Close(connection.Fd);
                    continue;
                }
                if ((events[i].events & EPOLLOUT) != 0) {
                    OnWritable(connection);
                } else {
                    OnReadable(connection);
                }
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastSweep >= std::chrono::milliseconds(sweepMillis)) {
            Sweep(now);
            lastSweep = now;
        }
    }
}

void EventServer::Accept() {
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = accept4(_listen, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // EAGAIN: nobody else waiting; EMFILE and the like: the others are served and the listener tried again.
            return;
        }
        auto peer = PeerOf(address);
        const bool capped = _settings.UncappedAddresses.count(peer) == 0;
        // Over a limit the socket is closed at once, without an answer. An uncapped peer skips
        // only the per-address limit; MaxConnections still holds for it.
        if (_connections.size() >= _settings.MaxConnections ||
            (capped && _perAddress[peer] >= _settings.MaxConnectionsPerAddress)) {
            ::close(fd);
            continue;
        }
        int one = 1;
        // Without this, a small answer could be held back until earlier data has been
        // acknowledged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto connection = std::make_unique<Connection>();
        connection->Fd = fd;
        connection->Peer = std::move(peer);
        connection->Capped = capped;
        connection->LastActivity = std::chrono::steady_clock::now();
        if (capped) {
            ++_perAddress[connection->Peer];
        }
        epoll_event event{};
        // One-shot: after one event the descriptor stays registered but reports nothing until Arm,
        // so a busy connection cannot wake the loop again and again.
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        event.data.u64 = static_cast<std::uint64_t>(fd);
        if (epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
            if (capped) {
                --_perAddress[connection->Peer];
            }
            ::close(fd);
            continue;
        }
        _connections.emplace(fd, std::move(connection));
        ++_open;
    }
}

void EventServer::OnReadable(Connection& connection) {
    bool closed = false;
    char chunk[READ_CHUNK];
    for (;;) {
        const auto n = ::recv(connection.Fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            // The clock starts at the first byte and later reads do not move it, so a client that
            // trickles its request cannot stretch the deadline.
            if (!connection.RequestStarted) {
                connection.RequestStarted = true;
                connection.RequestStart = std::chrono::steady_clock::now();
            }
            connection.In.append(chunk, static_cast<std::size_t>(n));
            // More than the largest acceptable request: the parser refuses it without reading on.
            if (connection.In.size() > _settings.Limits.MaxHeaderBytes + _settings.Limits.MaxBodyBytes + READ_CHUNK) {
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        closed = true;
        break;
    }
    connection.LastActivity = std::chrono::steady_clock::now();
    // Kept apart because Advance may close and destroy the connection, which would leave the
    // reference dangling.
    const int fd = connection.Fd;
    Advance(connection);
    // The connection may be gone (a refused request), busy (a request dispatched) or waiting for more bytes.
    const auto found = _connections.find(fd);
    if (found == _connections.end()) {
        return;
    }
    // The peer has finished sending. With nothing left to write the connection goes now, with
    // pending output it goes after the last byte, and a busy one is left to its worker's result.
    if (closed && !found->second->Busy && found->second->Out.empty()) {
        Close(fd);
    } else if (closed && !found->second->Busy) {
        found->second->CloseAfterWrite = true;
    }
}

void EventServer::Advance(Connection& connection) {
    if (connection.Busy || connection.CloseAfterWrite) {
        return;
    }
    HttpRequest request;
    const auto parse = ParseHttpRequest(connection.In, _settings.Limits, request);
    switch (parse.Outcome) {
    case HttpParse::State::Refused:
        // After a refusal there is no telling where the next request would begin, so the buffer is
        // dropped and the connection closes once the answer is out.
        connection.In.clear();
        Queue(connection, FormatHttpResponse(_refusal(parse.Status), false), true);
        return;
    case HttpParse::State::Incomplete:
        // The interim answer goes out once per request: ContinueSent is cleared only when a whole
        // request has been taken from the buffer.
        if (parse.ExpectsContinue && !connection.ContinueSent) {
            connection.ContinueSent = true;
            Queue(connection, CONTINUE, false);
            return;
        }
        Arm(connection);
        return;
    case HttpParse::State::Complete: break;
    }
    // Bytes past Consumed belong to the next pipelined request and stay in In until Advance is
    // called again. One connection therefore has one request in work at a time, and its answers
    // keep their order.
    connection.In.erase(0, parse.Consumed);
    connection.RequestStarted = !connection.In.empty();
    connection.RequestStart = std::chrono::steady_clock::now();
    connection.ContinueSent = false;
    // This path does not call Arm: the descriptor stays silent while a worker may be sending on
    // it.
    connection.Busy = true;
    request.PeerAddress = connection.Peer;
    {
        const std::lock_guard lock(_jobsMutex);
        _jobs.push_back({connection.Fd, std::move(request)});
    }
    _jobsReady.notify_one();
}

// Sends at once when nothing is pending; otherwise the text waits behind Out so that the bytes
// keep their order. The connection may be closed and destroyed in here, so callers must not use
// their reference afterwards.
void EventServer::Queue(Connection& connection, std::string text, bool closeAfter) {
    connection.CloseAfterWrite = connection.CloseAfterWrite || closeAfter;
    if (connection.Out.empty()) {
        const auto sent = SendSome(connection.Fd, text.data(), text.size());
        if (sent < 0) {
            Close(connection.Fd);
            return;
        }
        text.erase(0, static_cast<std::size_t>(sent));
    }
    connection.Out += text;
    if (connection.Out.empty() && connection.CloseAfterWrite) {
        Close(connection.Fd);
        return;
    }
    Arm(connection);
}

// Waits for room to write while output is pending and for input otherwise, so a client that does
// not take its answers has no further requests invited. A failure closes the connection, so the
// reference may be invalid on return.
void EventServer::Arm(Connection& connection) {
    epoll_event event{};
    event.events = (connection.Out.empty() ? EPOLLIN : EPOLLOUT) | EPOLLRDHUP | EPOLLONESHOT;
    event.data.u64 = static_cast<std::uint64_t>(connection.Fd);
    if (epoll_ctl(_epoll, EPOLL_CTL_MOD, connection.Fd, &event) != 0) {
        Close(connection.Fd);
    }
}

void EventServer::OnWritable(Connection& connection) {
    const auto sent = SendSome(connection.Fd, connection.Out.data() + connection.OutAt,
                               connection.Out.size() - connection.OutAt);
    if (sent < 0) {
        Close(connection.Fd);
        return;
    }
    // OutAt moves forward while Out stays whole, which avoids shifting the remaining bytes after
    // every partial send. Both are reset together once everything is out.
    connection.OutAt += static_cast<std::size_t>(sent);
    connection.LastActivity = std::chrono::steady_clock::now();
    if (connection.OutAt < connection.Out.size()) {
        Arm(connection);
        return;
    }
    connection.Out.clear();
    connection.OutAt = 0;
    if (connection.CloseAfterWrite) {
        Close(connection.Fd);
        return;
    }
    // A pipelined request may already sit in In, and since its bytes have left the socket, no read
    // event would announce it.
    Advance(connection);
}

// An unknown descriptor is ignored. Destroys the Connection, so references to it are invalid
// afterwards.
void EventServer::Close(int fd) {
    const auto found = _connections.find(fd);
    if (found == _connections.end()) {
        return;
    }
    if (found->second->Capped) {
        const auto count = _perAddress.find(found->second->Peer);
        // The entry is dropped at zero so that the map does not keep growing with addresses that
        // have left.
        if (count != _perAddress.end() && --count->second == 0) {
            _perAddress.erase(count);
        }
    }
    // Deregistered while the number is still ours; after close the next accept may be given the
    // same one.
    epoll_ctl(_epoll, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    _connections.erase(found);
    --_open;
}

void EventServer::Sweep(std::chrono::steady_clock::time_point now) {
    // Descriptors are collected first because Close and Queue can erase from _connections, which
    // would invalidate the iterator of the running loop.
    std::vector<int> expired;
    std::vector<int> late;
    for (const auto& [fd, connection] : _connections) {
        // A handler's running time is not limited here: the descriptor has to stay open while its
        // worker may still send on it.
        if (connection->Busy) {
            continue;
        }
        if (!connection->Out.empty()) {
            if (now - connection->LastActivity > _settings.RequestTimeout) {
                expired.push_back(fd);
            }
        } else if (connection->RequestStarted) {
            if (now - connection->RequestStart > _settings.RequestTimeout) {
                late.push_back(fd);
            }
        } else if (now - connection->LastActivity > _settings.IdleTimeout) {
            expired.push_back(fd);
        }
    }
    for (const int fd : expired) {
        Close(fd);
    }
    for (const int fd : late) {
        auto& connection = *_connections.at(fd);
        connection.In.clear();
        connection.RequestStarted = false;
        Queue(connection, FormatHttpResponse(_refusal(408), false), true);
    }
}

void EventServer::DrainFinished() {
    std::vector<Finished> finished;
    {
        const std::lock_guard lock(_finishedMutex);
        // Swapping empties the shared list in one step, so workers can report again while the
        // sockets are being written.
        finished.swap(_finished);
    }
    for (auto& done : finished) {
        const auto found = _connections.find(done.Fd);
        if (found == _connections.end()) {
            continue;
        }
        auto& connection = *found->second;
        connection.Busy = false;
        connection.LastActivity = std::chrono::steady_clock::now();
        if (done.Failed) {
            Close(done.Fd);
        } else if (!done.Unsent.empty()) {
            Queue(connection, std::move(done.Unsent), !done.KeepAlive);
        } else if (!done.KeepAlive) {
            Close(done.Fd);
        } else {
            // Takes up a pipelined request already in the buffer, or arms the connection to wait
            // for the next one.
            Advance(connection);
        }
    }
}

void EventServer::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_jobsMutex);
            _jobsReady.wait(lock, [this] { return _workersStop || !_jobs.empty(); });
            // A stop alone does not end the thread: it leaves only when the queue is empty, so
            // requests already queued are still handled.
            if (_jobs.empty()) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Once Stop has been called, answers announce that the connection will close.
        const bool keepAlive = job.Request.KeepAlive && !_stopping;
        HttpResponse response;
        try {
            response = _handler(job.Request);
        } catch (const std::exception&) {
            response = _refusal(500);
        }
        auto text = FormatHttpResponse(response, keepAlive);
        // The connection is this thread's until it reports back: the event loop leaves a busy one alone.
        const auto sent = SendSome(job.Fd, text.data(), text.size());
        // A failed send is only reported; closing the connection here would change _connections
        // outside the event thread.
        Finished done{job.Fd, {}, keepAlive, sent < 0};
        if (sent >= 0) {
            text.erase(0, static_cast<std::size_t>(sent));
            done.Unsent = std::move(text);
        }
        {
            // The result is stored before the wake descriptor is written, so the loop finds it
            // when it wakes.
            const std::lock_guard lock(_finishedMutex);
            _finished.push_back(std::move(done));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(_wake, &one, sizeof one);
    }
}

} // namespace twinspot::server
