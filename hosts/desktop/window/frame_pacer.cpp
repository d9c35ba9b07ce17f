/*
 * Measures the time between frames for the game's step and the shown rate, and holds the loop back
 * when the display does not. beginFrame marks the frame's start, which endFrame uses both to time
 * the frame and to set the wake-up of one that was not presented.
 */
#include "hosts/desktop/window/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace sidethink::desktop {

namespace {

// The subtraction is unsigned: `to` must not be earlier than `from`, or the result wraps to a huge
// number.
double secondsBetween(std::uint64_t from, std::uint64_t to) { return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Sleeping to the millisecond is close enough: the deadlines themselves keep the
// average at 60.
void sleepUntil(std::uint64_t deadline)
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < deadline)
        SDL_Delay(static_cast<Uint32>(secondsBetween(now, deadline) * 1000));
}

}

FramePacer::FramePacer(bool vsync)
    : m_vsync(vsync)
    , m_last(SDL_GetPerformanceCounter())
    , m_nextDeadline(m_last)
    , m_countStart(m_last)
{
}

double FramePacer::beginFrame()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double step = std::clamp(secondsBetween(m_last, now), 0.0, kLongestStep);
    m_last = now;
    ++m_counted;
    const double counting = secondsBetween(m_countStart, now);
    if (counting >= 0.5) {
        m_fps = m_counted / counting;
        m_counted = 0;
        m_countStart = now;
    }
    // Two equal counter readings would give a step of 0; one sixtieth stands in.
    return step > 0 ? step : kCapSeconds;
}

void FramePacer::endFrame(FrameShown shown)
{
    const auto frequency = SDL_GetPerformanceFrequency();
    const auto frame = static_cast<std::uint64_t>(kCapSeconds * static_cast<double>(frequency));
    if (m_vsync && shown == FrameShown::LeftAsItWas) {
        sleepUntil(m_last + frame);
        return;
    }
    if (m_vsync) {
        const double took = secondsBetween(m_last, SDL_GetPerformanceCounter());
        // One slow frame restarts the count, so it takes 30 quick ones in a row to turn vsync off,
        // for good.
        m_quickFrames = took < kQuickerThanAnyDisplay ? m_quickFrames + 1 : 0;
        if (m_quickFrames < kQuickFramesToDistrust)
            return;
        m_vsync = false;
        m_nextDeadline = SDL_GetPerformanceCounter();
    }
    // Deadlines build on the previous one: a frame 5 ms late leaves about 11.7 ms to the next.
    m_nextDeadline += frame;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= m_nextDeadline) {
        // Late: start counting from now rather than rushing to catch up.
        if (now - m_nextDeadline > frame)
            m_nextDeadline = now;
        return;
    }
    sleepUntil(m_nextDeadline);
}

}
