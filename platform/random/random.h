#pragma once

#include <cstdint>

namespace sidethink {

// Integers drawn uniformly below a bound, from a seed, the same on every machine
// (splitmix64 with rejection, so no bound is favoured).
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }

    // A number in 0 .. bound-1; 0 when bound is 0 or less.
    std::int32_t below(std::int32_t bound)
    {
        if (bound <= 1)
            return 0;
        const std::uint64_t range = static_cast<std::uint64_t>(bound);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t draw;
        do
            draw = next();
        while (draw >= limit);
        return static_cast<std::int32_t>(draw % range);
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t m_state;
};

}
