#include "storage/SqliteCheckpointer.h"

#include "storage/SqliteConnection.h"

namespace twinspot::server {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path)
    : _connection(std::make_unique<SqliteConnection>(path)), _thread([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    while (!_wake.wait_for(lock, INTERVAL, [this] { return _stopping; })) {
        lock.unlock();
        try {
            _connection->ExecuteScript("PRAGMA wal_checkpoint(PASSIVE);");
        } catch (const SqlError&) {
            // Another checkpoint running, or a full disk: the log keeps its frames for the next turn, and a lasting
            // fault also fails the writers, whose requests report it.
        }
        lock.lock();
    }
}

} // namespace twinspot::server
