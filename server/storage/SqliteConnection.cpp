/*
 * Runs SQL text against one SQLite database file and turns SQLite's error codes into exceptions.
 * Query and Execute both get a cached statement from Prepared, which binds the parameters, and
 * hand it to Step, which runs it to the end and resets it for its next use. Writing statements run
 * by Step are serialised within the process by a mutex: BeginWrite holds it until Commit or
 * Rollback, and Step takes it itself for a write outside a transaction. A connection must not be
 * used by two threads at once.
 */
#include "storage/SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>

namespace twinspot::server {

namespace {

// SQLite's global memory statistics take a process-wide lock on every allocation; with many reader threads that
// lock dominates, so it is switched off once, before the library initialises.
void ConfigureLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
    });
}

// Connections share a mutex when their path strings are equal. The map holds weak pointers, so a
// mutex lives as long as some connection to that path does, and a later connection gets a new one.
std::shared_ptr<std::mutex> WritersOf(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<std::mutex>> writers;
    const std::lock_guard lock(guard);
    auto& slot = writers[path];
    auto mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<std::mutex>();
        slot = mutex;
    }
    return mutex;
}

class SqliteRow final : public SqlRow {
public:
    explicit SqliteRow(sqlite3_stmt* statement) : _statement(statement) {}
    bool IsNull(int column) const override { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }
    std::int64_t Integer(int column) const override { return sqlite3_column_int64(_statement, column); }
    std::string Text(int column) const override {
        const auto* text = sqlite3_column_text(_statement, column);
        const auto length = sqlite3_column_bytes(_statement, column);
        return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    }

private:
    sqlite3_stmt* _statement;
};

// Makes a cached statement ready for reuse however Step ends, by return or by exception. Left
// unreset, it could keep a read transaction open, and its old bindings would carry over into the
// next use.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementReset() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* _statement;
};

} // namespace

void SqliteConnection::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteConnection::SqliteConnection(const std::string& path) : _writers(WritersOf(path)) {
    // Has to come before the open call, which initialises the library itself; sqlite3_config is
    // refused after that.
    ConfigureLibraryOnce();
    const int code = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        // A failed open can still hand back a handle that must be closed; closing a null one does
        // nothing. The message is copied first because its text belongs to the handle.
        sqlite3_close(_db);
        _db = nullptr;
        throw SqlError("cannot open the SQLite database: " + message);
    }
    sqlite3_busy_timeout(_db, 10000);
    // Pages are read through a shared memory map rather than copied in by read() calls; each connection keeps a
    // modest private cache on top. Checkpoints are left to the pool's SqliteCheckpointer (and to the last connection's
    // close), not done by whichever commit crosses SQLite's threshold.
    try {
        ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                      "PRAGMA mmap_size=4294967296; PRAGMA cache_size=-16384; PRAGMA wal_autocheckpoint=0; "
                      // After each checkpoint the log is cut back to this size instead of keeping its largest.
                      "PRAGMA journal_size_limit=1048576;");
    } catch (...) {
        // No destructor runs for a constructor that throws: the open database is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    // Finalised first, because sqlite3_close refuses to close a connection that still has prepared
    // statements.
    _statements.clear();
    sqlite3_close(_db);
}

void SqliteConnection::Fail(const std::string& what, int code) const {
    const std::string message = what + ": " + sqlite3_errmsg(_db);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        throw SqlUniqueViolation(message);
    }
    throw SqlError(message);
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql, const SqlParams& params) {
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                            &raw, nullptr);
        if (code != SQLITE_OK) {
            Fail("cannot prepare a statement", code);
        }
        found = _statements.emplace(std::string(sql), Statement(raw)).first;
    }
    sqlite3_stmt* statement = found->second.get();
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        int code = SQLITE_OK;
        if (const auto* integer = std::get_if<std::int64_t>(&params[i])) {
            code = sqlite3_bind_int64(statement, index, *integer);
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            code = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else {
            code = sqlite3_bind_null(statement, index);
        }
        if (code != SQLITE_OK) {
            sqlite3_reset(statement);
            Fail("cannot bind a parameter", code);
        }
    }
    return statement;
}

void SqliteConnection::Step(sqlite3_stmt* statement, const SqlRowHandler* onRow) {
    const StatementReset reset(statement);
    std::unique_lock<std::mutex> writer;
    // Inside BeginWrite's transaction this connection already holds the mutex, and locking it
    // again would deadlock. An UPDATE with RETURNING that comes through Query counts as a write
    // here too.
    if (!_transaction.owns_lock() && sqlite3_stmt_readonly(statement) == 0) {
        writer = std::unique_lock(*_writers);
    }
    const SqliteRow row(statement);
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) {
            return;
        }
        if (code != SQLITE_ROW) {
            // The extended code is needed because the plain one only says that some constraint
            // failed, and Fail must tell a duplicate key from the rest.
            Fail("a statement failed", sqlite3_extended_errcode(_db));
        }
        if (onRow != nullptr) {
            (*onRow)(row);
        }
    }
}

void SqliteConnection::Query(std::string_view sql, const SqlParams& params, const SqlRowHandler& onRow) {
    Step(Prepared(sql, params), &onRow);
}

std::int64_t SqliteConnection::Execute(std::string_view sql, const SqlParams& params) {
    Step(Prepared(sql, params), nullptr);
    // Only INSERT, UPDATE and DELETE set this count; after any other statement it is still that of
    // an earlier one.
    return sqlite3_changes64(_db);
}

// sqlite3_exec runs each statement of the text in turn, while Prepared compiles just the first.
// The copy supplies the terminating zero that a string_view does not guarantee.
void SqliteConnection::ExecuteScript(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    const int code = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw SqlError("a script failed: " + message);
    }
}

void SqliteConnection::BeginWrite() {
    // The mutex comes before BEGIN IMMEDIATE, so threads of this process queue here. A second call
    // before Commit or Rollback would lock the same mutex twice.
    _transaction = std::unique_lock(*_writers);
    try {
        Execute("BEGIN IMMEDIATE", {});
    } catch (...) {
        _transaction = {};
        throw;
    }
}

void SqliteConnection::Commit() {
    Execute("COMMIT", {});
    _transaction = {};
}

void SqliteConnection::Rollback() {
    // Moved to a local so that the mutex is released on return even if ROLLBACK throws. SQLite
    // reports ROLLBACK as read-only, so Step does not try to lock the mutex this local still
    // holds.
    const auto release = std::move(_transaction);
    Execute("ROLLBACK", {});
}

} // namespace twinspot::server
