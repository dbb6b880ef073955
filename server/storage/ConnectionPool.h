#pragma once

#include "storage/SqlConnection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace twinspot::server {

class SqliteCheckpointer;

// Which database the service runs on: "sqlite:PATH" or "postgres:CONNINFO".
struct DatabaseAddress {
    bool Postgres = false;
    std::string Target;

    static bool Parse(const std::string& text, DatabaseAddress& out);
};

// A fixed set of connections lent to one request at a time. Connections are opened lazily, up to the limit.
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<ISqlConnection>()>;

    ConnectionPool(Factory factory, std::size_t limit);
    ~ConnectionPool();
    // A SQLite pool also checkpoints its database's log in the background.
    static std::unique_ptr<ConnectionPool> Open(const DatabaseAddress& address, std::size_t limit);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<ISqlConnection> connection)
            : _pool(&pool), _connection(std::move(connection)) {}
        ~Lease() {
            if (_connection) {
                _pool->Return(std::move(_connection));
            }
        }
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        ISqlConnection& operator*() const { return *_connection; }
        ISqlConnection* operator->() const { return _connection.get(); }

    private:
        ConnectionPool* _pool;
        std::unique_ptr<ISqlConnection> _connection;
    };

    Lease Acquire();

private:
    void Return(std::unique_ptr<ISqlConnection> connection);

    Factory _factory;
    std::size_t _limit;
    std::size_t _opened = 0;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<ISqlConnection>> _idle;
    std::unique_ptr<SqliteCheckpointer> _checkpointer;
};

} // namespace twinspot::server
