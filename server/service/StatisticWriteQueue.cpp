/*
 * Gathers statistic writes from concurrent threads into batches, with no thread of its own. Each
 * caller queues a pointer to a record on its own stack, then either waits or, when nobody is
 * writing, becomes the writer for the front of the queue. The mutex guards the queue, the writing
 * flag and the results, but isn't held during the database call.
 */
#include "service/StatisticWriteQueue.h"

namespace twinspot::server {

StatisticWriteOutcome StatisticWriteQueue::Submit(ISqlConnection& db, const StatisticWrite& write) {
    Pending mine;
    mine.Write = write;
    std::unique_lock lock(_mutex);
    _queue.push_back(&mine);
    // Leading once may not be enough: with 300 queued, the first batch takes 256, so a leader at
    // place 290 loops to wait or lead again.
    while (!mine.Done) {
        if (_writing) {
            _finished.wait(lock);
            continue;
        }
        _writing = true;
        const auto count = std::min(_queue.size(), MAX_BATCH);
        std::vector<Pending*> batch(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
        // Released during the database call so that others can queue the next batch.
        lock.unlock();
        std::vector<StatisticWrite> writes;
        writes.reserve(batch.size());
        for (const auto* pending : batch) {
            writes.push_back(pending->Write);
        }
        std::vector<StatisticWriteOutcome> outcomes;
        std::exception_ptr error;
        try {
            outcomes = Storage::AddToStatistics(db, writes);
        } catch (...) {
            // Kept rather than thrown here, because every caller in the batch must be woken and
            // given the same error.
            error = std::current_exception();
        }
        lock.lock();
        // The pointers are still valid: no owner leaves Submit before its Done is set, which
        // happens under the lock. Outcomes are matched to writes by position.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i]->Done = true;
            batch[i]->Error = error;
            if (!error) {
                batch[i]->Outcome = outcomes[i];
            }
        }
        _writing = false;
        // Wakes all, since both the finished callers and a possible next leader wait on this
        // condition.
        _finished.notify_all();
    }
    if (mine.Error) {
        std::rethrow_exception(mine.Error);
    }
    return mine.Outcome;
}

} // namespace twinspot::server
