#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sidethink {

// The curves every passing effect moves along, over its own time from 0 to 1.

// Fast out, settling gently: things flying out, rising or running to a value.
inline float easeOut(float t)
{
    const float rest = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - rest * rest * rest;
}

// From 1 to 0: visible at first, gone at the end, most of the fading late.
inline float fadeOut(float t)
{
    const float done = std::clamp(t, 0.0f, 1.0f);
    return 1 - done * done;
}

// A side-to-side swing of `swings` full periods whose reach dies away to nothing.
inline float dampedSwing(float t, float swings)
{
    const float done = std::clamp(t, 0.0f, 1.0f);
    return std::sin(done * swings * 2 * std::numbers::pi_v<float>) * (1 - done);
}

}
