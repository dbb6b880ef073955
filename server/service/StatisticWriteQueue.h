#pragma once

#include "storage/Storage.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace twinspot::server {

// Group commit for statistic updates: concurrent callers queue their writes; one of them at a time (the leader)
// applies everything queued in a single transaction while the next writes gather. Each caller gets its own outcome.
// Holds nothing between calls.
class StatisticWriteQueue {
public:
    static constexpr std::size_t MAX_BATCH = 256;

    StatisticWriteOutcome Submit(ISqlConnection& db, const StatisticWrite& write);

private:
    struct Pending {
        StatisticWrite Write;
        bool Done = false;
        StatisticWriteOutcome Outcome = StatisticWriteOutcome::Applied;
        std::exception_ptr Error;
    };

    std::mutex _mutex;
    std::condition_variable _finished;
    std::vector<Pending*> _queue;
    bool _writing = false;
};

} // namespace twinspot::server
