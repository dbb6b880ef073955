#pragma once

#include "storage/SqlConnection.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace twinspot::server {

// A SQLite connection in WAL mode with synchronous=NORMAL and a busy timeout, so that several connections (and
// processes) share one file. SQLite has one writer at a time; the connections of one process to one file take
// turns on a shared mutex first, so that they queue instead of sleeping in SQLite's busy handler.
class SqliteConnection final : public ISqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Query(std::string_view sql, const SqlParams& params, const SqlRowHandler& onRow) override;
    std::int64_t Execute(std::string_view sql, const SqlParams& params) override;
    void ExecuteScript(std::string_view sql) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool IsPostgres() const override { return false; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    sqlite3_stmt* Prepared(std::string_view sql, const SqlParams& params);
    [[noreturn]] void Fail(const std::string& what, int code) const;

    void Step(sqlite3_stmt* statement, const SqlRowHandler* onRow);

    sqlite3* _db = nullptr;
    std::map<std::string, Statement, std::less<>> _statements;
    std::shared_ptr<std::mutex> _writers;
    std::unique_lock<std::mutex> _transaction;
};

} // namespace twinspot::server
