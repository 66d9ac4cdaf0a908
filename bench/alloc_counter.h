// Heap allocations counted by the replaced global operator new of bench/alloc_counter.cpp,
// which every benchmark program links.
#pragma once

#include <atomic>

namespace bench {
extern std::atomic<long> allocations;
}
