#pragma once

#include <cstddef>
#include <functional>

namespace twinspot::content {

// Runs job(0) .. job(count - 1) on up to `threads` worker threads (0: one per core). Jobs take
// indices from a shared counter, so the work spreads evenly; each job must only touch its own data.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job);

}  // namespace twinspot::content
