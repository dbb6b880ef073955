#pragma once

#include <cstdint>

namespace twinspot::bench {

// Heap allocations made through the global operator new since the program started. The benchmark binary
// replaces operator new and delete to count them.
std::uint64_t AllocationCount();

} // namespace twinspot::bench
