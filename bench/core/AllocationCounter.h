#pragma once

#include <cstdint>

namespace twinspot::bench {

// Heap allocations made through the global operator new since the program started. The benchmark binary
// replaces operator new and delete to count them.
std::uint64_t AllocationCount();
// The same, counting only the allocations made on the calling thread (a frame's own, without those of
// background threads such as the asset workers or the local backend's).
std::uint64_t ThreadAllocationCount();

} // namespace twinspot::bench
