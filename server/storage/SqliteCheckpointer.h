#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace twinspot::server {

class SqliteConnection;

// Copies a SQLite database's write-ahead log back into the database file on a thread of its own, every INTERVAL,
// without blocking readers or writers (a passive checkpoint). The connections turn SQLite's automatic checkpoints off,
// so no request pays for a checkpoint (several milliseconds with the file's sync) at the end of its commit.
class SqliteCheckpointer {
public:
    static constexpr auto INTERVAL = std::chrono::milliseconds(100);

    explicit SqliteCheckpointer(const std::string& path);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    void Run();

    std::unique_ptr<SqliteConnection> _connection;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace twinspot::server
