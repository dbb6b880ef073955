/*
 * Implements the shared SQL interface on libpq. Query and Execute get a statement name from
 * PreparedName, which prepares the text on first use, and pass it to Run with the parameters;
 * scripts go to the server directly. Failed statements end in Fail, which turns them into
 * exceptions. The statement cache belongs to the current server session and is emptied when that
 * session is replaced.
 */
#include "storage/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstring>
#include <memory>

namespace twinspot::server {

namespace {

// Frees a result on every path, including when a row callback throws.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

constexpr const char* UNIQUE_VIOLATION = "23505";

class PostgresRow final : public SqlRow {
public:
    PostgresRow(const PGresult* result, int row) : _result(result), _row(row) {}
    bool IsNull(int column) const override { return PQgetisnull(_result, _row, column) != 0; }
    // libpq gives an empty string for NULL, which reads as 0 here, so callers must use IsNull to
    // tell the two apart.
    std::int64_t Integer(int column) const override {
        const char* text = PQgetvalue(_result, _row, column);
        return std::strtoll(text, nullptr, 10);
    }
    std::string Text(int column) const override {
        return {PQgetvalue(_result, _row, column), static_cast<std::size_t>(PQgetlength(_result, _row, column))};
    }

private:
    const PGresult* _result;
    int _row;
};

// Accepts a null result, which libpq returns when it couldn't produce one; the error is then a
// plain SqlError. Only the uniqueness state gets the derived type, which callers can catch
// separately.
[[noreturn]] void Fail(const PGresult* result, pg_conn* connection, const std::string& what) {
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string message = what + ": " + PQerrorMessage(connection);
    if (state != nullptr && std::strcmp(state, UNIQUE_VIOLATION) == 0) {
        throw SqlUniqueViolation(message);
    }
    throw SqlError(message);
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& connInfo) : _connection(PQconnectdb(connInfo.c_str())) {
    if (_connection == nullptr || PQstatus(_connection) != CONNECTION_OK) {
        // The message is copied before PQfinish frees the connection that owns it. The cleanup is
        // done by hand because a throwing constructor never runs the destructor.
        const std::string message = _connection != nullptr ? PQerrorMessage(_connection) : "out of memory";
        PQfinish(_connection);
        _connection = nullptr;
        throw SqlError("cannot connect to PostgreSQL: " + message);
    }
    ExecuteScript("SET client_min_messages TO WARNING");
}

PostgresConnection::~PostgresConnection() { PQfinish(_connection); }

// For example, "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2". A doubled
// quote inside a literal flips the flag twice and so leaves it unchanged.
std::string PostgresConnection::NumberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    bool quoted = false;
    for (const char c : sql) {
        if (c == '\'') {
            quoted = !quoted;
        }
        if (c == '?' && !quoted) {
            out += '$' + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

// The returned reference stays valid while other statements are added, since map entries don't
// move; it ends when a reconnect clears the map.
const std::string& PostgresConnection::PreparedName(std::string_view sql) {
    if (PQstatus(_connection) == CONNECTION_BAD) {
        // The server went away: reconnect; prepared statements died with the old session.
        PQreset(_connection);
        _statements.clear();
    }
    auto found = _statements.find(sql);
    if (found != _statements.end()) {
        return found->second;
    }
    // The map size gives unused names, s0, s1 and so on, because entries are only added or all
    // cleared together. A failed prepare adds nothing, so its name is used again.
    std::string name = "s" + std::to_string(_statements.size());
    const Result result(PQprepare(_connection, name.c_str(), NumberPlaceholders(sql).c_str(), 0, nullptr));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        Fail(result.get(), _connection, "cannot prepare a statement");
    }
    return _statements.emplace(std::string(sql), std::move(name)).first->second;
}

namespace {

// A parameter that is neither integer nor text keeps its null pointer, which libpq sends as SQL
// NULL.
Result Run(pg_conn* connection, const std::string& name, const SqlParams& params) {
    // Sized up front so that the c_str pointers into these strings stay valid until the call.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (const auto* integer = std::get_if<std::int64_t>(&params[i])) {
            texts[i] = std::to_string(*integer);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            values[i] = text->c_str();
        }
    }
    // The null lengths and formats mean that parameters are zero-terminated text, and the final 0
    // asks for text results.
    Result result(PQexecPrepared(connection, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                                 nullptr, 0));
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail(result.get(), connection, "a statement failed");
    }
    return result;
}

} // namespace

// The whole result is in memory before the first callback, so a handler may run further statements
// on this connection.
void PostgresConnection::Query(std::string_view sql, const SqlParams& params, const SqlRowHandler& onRow) {
    const auto result = Run(_connection, PreparedName(sql), params);
    const int rows = PQntuples(result.get());
    for (int i = 0; i < rows; ++i) {
        onRow(PostgresRow(result.get(), i));
    }
}

std::int64_t PostgresConnection::Execute(std::string_view sql, const SqlParams& params) {
    const auto result = Run(_connection, PreparedName(sql), params);
    const char* changed = PQcmdTuples(result.get());
    // The count arrives as text, "12" for twelve rows, and is empty for commands such as BEGIN,
    // which answer 0.
    return changed != nullptr && *changed != '\0' ? std::strtoll(changed, nullptr, 10) : 0;
}

// Uses PQexec because a prepared statement can hold only one command, while a script may hold
// several separated by semicolons.
void PostgresConnection::ExecuteScript(std::string_view sql) {
    const Result result(PQexec(_connection, std::string(sql).c_str()));
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail(result.get(), _connection, "a script failed");
    }
}

// These take the prepared path too, so a lost connection noticed earlier is reset before BEGIN.
void PostgresConnection::BeginWrite() { Execute("BEGIN", {}); }
void PostgresConnection::Commit() { Execute("COMMIT", {}); }
void PostgresConnection::Rollback() { Execute("ROLLBACK", {}); }

} // namespace twinspot::server
