#pragma once

#include "protocol/LeaderboardRecords.h"

#include <string>

namespace twinspot::server {

// A leaderboard result as JSON text, written directly rather than through a document tree: the same members and
// values as the record's to_json (invalid UTF-8 replaced as the envelope does), at a fraction of the allocations.
// Leaderboards are the hottest answers of the service.
std::string LeaderboardText(const protocol::GetLeaderboardResult& result);

} // namespace twinspot::server
