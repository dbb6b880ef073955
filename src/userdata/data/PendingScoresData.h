#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "userdata/data/RecordPart.h"

namespace twinspot {

// Tournament points of a won match that the backend has not confirmed yet, under the match's id.
struct PendingScoreData {
    std::string MatchId;
    std::int32_t Points = 0;
};

// The won matches whose points are still to reach the backend. An entry is written with the win itself
// (in the same save as the level and its rewards) and removed once the backend has counted it, so a
// match's points are sent until they arrive and, the backend counting a match id once, counted once.
class PendingScoresData final : public RecordPart {
public:
    // Appends the match; an id already listed changes nothing.
    void Add(const std::string& matchId, std::int32_t points);
    // Removes the match; an unknown id changes nothing.
    void Remove(const std::string& matchId);
    // The points of every listed match.
    std::int64_t TotalPoints() const;

    const std::vector<PendingScoreData>& List() const { return _pendingList; }
    // For reading the file.
    std::vector<PendingScoreData>& MutableList() { return _pendingList; }

private:
    std::vector<PendingScoreData> _pendingList;
};

} // namespace twinspot
