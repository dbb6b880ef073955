#pragma once

#include "service/ResetRule.h"
#include "storage/Storage.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace twinspot::server {

// The current version of one statistic. The version lives in the database; when its period has ended, the first
// caller of any process advances it (a conditional update, so that processes agree), counting every reset that has
// passed. The record is cached until its period ends.
class StatisticPeriods {
public:
    StatisticPeriods(ISqlConnection& db, std::string name, const ResetRule& rule, std::int64_t now);

    StatisticRecord Current(ISqlConnection& db, std::int64_t now);
    // When a closed version ended (never changes once known, so it is kept); nothing when not recorded.
    std::optional<std::int64_t> EndOf(ISqlConnection& db, std::int64_t version);
    const std::string& Name() const { return _name; }
    std::int64_t Id() const { return _cached.Id; }
    const ResetRule& Rule() const { return _rule; }

private:
    std::string _name;
    ResetRule _rule;
    std::mutex _mutex;
    StatisticRecord _cached;
    std::map<std::int64_t, std::int64_t> _ends;
};

} // namespace twinspot::server
