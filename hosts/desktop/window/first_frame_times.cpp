/*
 * Times each early frame between begin and made, then logs the slowest one from ended, which has
 * to come after both.
 */
#include "hosts/desktop/window/first_frame_times.h"

#include "platform/log/log.h"

#include <SDL.h>

#include <string>

namespace sidethink::desktop {

void FirstFrameTimes::begin() { m_start = SDL_GetPerformanceCounter(); }

void FirstFrameTimes::made() { m_made = SDL_GetPerformanceCounter(); }

void FirstFrameTimes::ended(std::uint64_t frame, FrameShown shown, Log& log)
{
    if (shown == FrameShown::Presented)
        ++m_drawn;
    // With no last frame set, m_last is 0 and a count from 1 never meets it.
    if (frame == m_last)
        log.write("frames: " + std::to_string(m_drawn) + " of the " + std::to_string(frame) + " frames run were drawn");
    if (frame > kFrames)
        return;
    const double took = static_cast<double>(m_made - m_start) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (frame == 1) {
        log.write("the first frame is up");
        return;
    }
    if (took > m_slowest) {
        m_slowest = took;
        m_slowestFrame = frame;
    }
    // A run set to end at frame 50 reports there; a longer one reports at 120.
    if (frame == kFrames || frame == m_last)
        log.write("frames: the slowest of frames 2 to " + std::to_string(frame) + " took " + std::to_string(m_slowest * 1000) + " ms (frame " + std::to_string(m_slowestFrame) + ")");
}

}
