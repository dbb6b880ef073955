#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace twinspot::server {

// One SQL parameter or result column: NULL, a 64-bit integer or a text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

// A result row as the back end delivered it; valid only inside the row callback.
class SqlRow {
public:
    virtual ~SqlRow() = default;
    virtual bool IsNull(int column) const = 0;
    virtual std::int64_t Integer(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    std::optional<std::string> OptionalText(int column) const {
        return IsNull(column) ? std::nullopt : std::optional<std::string>(Text(column));
    }
    std::optional<std::int64_t> OptionalInteger(int column) const {
        return IsNull(column) ? std::nullopt : std::optional<std::int64_t>(Integer(column));
    }
};

using SqlRowHandler = std::function<void(const SqlRow&)>;

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A uniqueness constraint refused a write (a taken display name, a login already claimed).
class SqlUniqueViolation : public SqlError {
public:
    using SqlError::SqlError;
};

// One connection to the database. Statements are written once with "?" placeholders for both back ends; every
// statement is prepared once per connection and reused, and every value travels as a bound parameter.
class ISqlConnection {
public:
    virtual ~ISqlConnection() = default;

    virtual void Query(std::string_view sql, const SqlParams& params, const SqlRowHandler& onRow) = 0;
    // Runs a statement; answers the number of rows it changed.
    virtual std::int64_t Execute(std::string_view sql, const SqlParams& params) = 0;
    // Runs a fixed script without parameters (schema migrations).
    virtual void ExecuteScript(std::string_view sql) = 0;

    // A write transaction: on SQLite it takes the write lock at once, so that it never fails half-way on an upgrade.
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    virtual bool IsPostgres() const = 0;
};

// Commits on Commit(), rolls back when left without it (an exception or an early return).
class SqlTransaction {
public:
    explicit SqlTransaction(ISqlConnection& connection) : _connection(connection) { _connection.BeginWrite(); }
    ~SqlTransaction() {
        if (!_done) {
            try {
                _connection.Rollback();
            } catch (const SqlError&) {
                // The connection reports its own failure on the next statement.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void Commit() {
        _connection.Commit();
        _done = true;
    }

private:
    ISqlConnection& _connection;
    bool _done = false;
};

} // namespace twinspot::server
