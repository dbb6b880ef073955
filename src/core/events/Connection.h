#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace twinspot {

// Identifies one registration of an event; 0 is never handed out.
using EventToken = std::uint64_t;

namespace detail {

// Shared by an event and the connections made on it. The event clears `source` when it is destroyed,
// so that a connection outliving it ends nothing instead of reaching into freed memory.
struct EventLink {
    void* source = nullptr;
    bool (*remove)(void* source, EventToken token) = nullptr;
};

} // namespace detail

// One registration on an event, ended when the connection is destroyed or disconnected. Moving a
// connection hands the registration over; Release keeps the listener registered for as long as the
// event lives. A connection may outlive its event: ending it then does nothing.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::shared_ptr<detail::EventLink> link, EventToken token) noexcept
        : _link(std::move(link)), _token(token) {}

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _link(std::move(other._link)), _token(std::exchange(other._token, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _link = std::move(other._link);
            _token = std::exchange(other._token, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    // The registration's token (0 when this connection holds none); Remove(token) on the event works too.
    EventToken Token() const { return _token; }

    // Ends the registration now. False when there was nothing left to end: no registration held, the
    // listener already removed (by token, by value or by Clear), or the event already gone.
    bool Disconnect() {
        const EventToken token = std::exchange(_token, 0);
        const std::shared_ptr<detail::EventLink> link = std::move(_link);
        return token != 0 && link && link->source != nullptr && link->remove(link->source, token);
    }

    // Lets go of the registration without ending it: the listener stays until its event ends or its
    // token removes it. Returns the token.
    EventToken Release() noexcept {
        _link.reset();
        return std::exchange(_token, 0);
    }

private:
    std::shared_ptr<detail::EventLink> _link;
    EventToken _token = 0;
};

// The connections of one owner that end together: when the list is cleared or destroyed.
class ConnectionList {
public:
    ConnectionList() = default;
    ConnectionList(const ConnectionList&) = delete;
    ConnectionList& operator=(const ConnectionList&) = delete;
    ConnectionList(ConnectionList&&) noexcept = default;
    ConnectionList& operator=(ConnectionList&&) noexcept = default;

    void Add(Connection connection) { _connections.push_back(std::move(connection)); }
    // Ends every connection held, in the order they were added.
    void Clear() {
        for (auto& connection : _connections) {
            connection.Disconnect();
        }
        _connections.clear();
    }
    bool Empty() const { return _connections.empty(); }

private:
    std::vector<Connection> _connections;
};

} // namespace twinspot
