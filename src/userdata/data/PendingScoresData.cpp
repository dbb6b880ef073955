/*
 * Keeps a list of points keyed by match id and raises the dirty signal only when the list changes.
 */
#include "userdata/data/PendingScoresData.h"

#include <algorithm>

namespace twinspot {

// The first entry wins: adding "m1" with 50 and then with 30 leaves 50.
void PendingScoresData::Add(const std::string& matchId, std::int32_t points) {
    const bool known = std::any_of(_pendingList.begin(), _pendingList.end(),
                                   [&](const PendingScoreData& entry) { return entry.MatchId == matchId; });
    if (known) {
        return;
    }
    _pendingList.push_back({matchId, points});
    RaiseDirty();
}

void PendingScoresData::Remove(const std::string& matchId) {
    if (std::erase_if(_pendingList, [&](const PendingScoreData& entry) { return entry.MatchId == matchId; }) > 0) {
        RaiseDirty();
    }
}

// Summed in 64 bits, beyond the 32-bit range of one entry.
std::int64_t PendingScoresData::TotalPoints() const {
    std::int64_t total = 0;
    for (const auto& entry : _pendingList) {
        total += entry.Points;
    }
    return total;
}

} // namespace twinspot
