#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace sidethink::bench {

// Heap allocations made by this process so far; the benchmark binary replaces
// the global operator new to count them.
std::size_t allocationCount();

// Runs `frame` once an iteration and reports the heap allocations it made, on
// average, as the counter "allocations_per_frame".
template<typename Frame>
void countFrameAllocations(benchmark::State& state, Frame&& frame)
{
    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        frame();
        allocations += allocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

}
