/*
 * Turns a database address into a pool of connections and lends them out. A Lease gives its
 * connection back through Return when destroyed, which wakes a waiting Acquire. Leases hold a
 * plain pointer to the pool, so the pool must outlive them.
 */
#include "storage/ConnectionPool.h"

#include "storage/PostgresConnection.h"
#include "storage/SqliteCheckpointer.h"
#include "storage/SqliteConnection.h"

namespace twinspot::server {

// Leaves out untouched on failure. A bare "sqlite:" is refused, while a bare "postgres:" is
// accepted with an empty target.
bool DatabaseAddress::Parse(const std::string& text, DatabaseAddress& out) {
    static constexpr std::string_view SQLITE = "sqlite:";
    static constexpr std::string_view POSTGRES = "postgres:";
    if (text.starts_with(SQLITE) && text.size() > SQLITE.size()) {
        out = {false, text.substr(SQLITE.size())};
        return true;
    }
    if (text.starts_with(POSTGRES)) {
        out = {true, text.substr(POSTGRES.size())};
        return true;
    }
    return false;
}

ConnectionPool::ConnectionPool(Factory factory, std::size_t limit) : _factory(std::move(factory)), _limit(limit) {}

// Defined here because destroying the unique_ptr needs the complete SqliteCheckpointer type.
ConnectionPool::~ConnectionPool() = default;

std::unique_ptr<ConnectionPool> ConnectionPool::Open(const DatabaseAddress& address, std::size_t limit) {
    Factory factory;
    if (address.Postgres) {
        // The target is copied into the factory, which outlives the address argument.
        factory = [target = address.Target] { return std::make_unique<PostgresConnection>(target); };
    } else {
        factory = [target = address.Target] { return std::make_unique<SqliteConnection>(target); };
    }
    auto pool = std::make_unique<ConnectionPool>(std::move(factory), limit);
    // Opening one connection now reports a wrong address at start rather than on the first request.
    pool->Acquire();
    if (!address.Postgres) {
        // The checkpointer opens its own connection, which doesn't count towards the limit.
        pool->_checkpointer = std::make_unique<SqliteCheckpointer>(address.Target);
    }
    return pool;
}

// Prefers an idle connection, the last one returned first, then opens a new one below the limit,
// and otherwise blocks without a timeout.
ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (!_idle.empty()) {
            auto connection = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(connection));
        }
        if (_opened < _limit) {
            // The slot is claimed before unlocking, so that concurrent callers can't exceed the
            // limit while a connection is being opened. A failed opening gives the slot back and
            // passes the exception on.
            ++_opened;
            lock.unlock();
            try {
                return Lease(*this, _factory());
            } catch (...) {
                const std::lock_guard relock(_mutex);
                --_opened;
                throw;
            }
        }
        // After waking, the loop checks again, as another caller may have taken the connection
        // first.
        _returned.wait(lock);
    }
}

void ConnectionPool::Return(std::unique_ptr<ISqlConnection> connection) {
    {
        const std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));
    }
    _returned.notify_one();
}

} // namespace twinspot::server
