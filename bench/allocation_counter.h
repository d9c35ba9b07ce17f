#pragma once

#include <cstddef>

namespace sidethink::bench {

// Heap allocations made by this process so far; the benchmark binary replaces
// the global operator new to count them.
std::size_t allocationCount();

}
