#pragma once

#include "storage/SqlConnection.h"

#include <map>
#include <string>

struct pg_conn;

namespace twinspot::server {

// A libpq connection. Statements are prepared on first use under a generated name; parameters and results travel
// as text.
class PostgresConnection final : public ISqlConnection {
public:
    explicit PostgresConnection(const std::string& connInfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    void Query(std::string_view sql, const SqlParams& params, const SqlRowHandler& onRow) override;
    std::int64_t Execute(std::string_view sql, const SqlParams& params) override;
    void ExecuteScript(std::string_view sql) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool IsPostgres() const override { return true; }

    // "?" placeholders become "$1", "$2", ... (a "?" inside a quoted literal is left alone).
    static std::string NumberPlaceholders(std::string_view sql);

private:
    const std::string& PreparedName(std::string_view sql);

    pg_conn* _connection = nullptr;
    std::map<std::string, std::string, std::less<>> _statements;
};

} // namespace twinspot::server
