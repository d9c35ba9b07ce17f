#pragma once

#include <cstdint>

namespace sidethink {

// Game time as the frame loop counts it.
struct FrameClock {
    double time = 0; // seconds since the game started
    std::uint64_t frame = 0;
};

}
