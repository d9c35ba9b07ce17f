#pragma once

#include "hosts/desktop/window/frame_pacer.h"

#include <cstdint>

namespace sidethink {
class Log;
}

namespace sidethink::desktop {

// How long the first frames take to make, from the top of the loop to their
// present (not the present itself, which waits for the display under vsync),
// and which after the first was slowest: a frame over a display's 16.7 ms is a
// hitch the player sees. Said in the debug log once, for benchmarks and
// developers; the first frame's time is the start's. A run of a set number of
// frames also says how many of them were drawn: a frame that would show what
// the window already shows is left as it was.
class FirstFrameTimes {
public:
    static constexpr std::uint64_t kFrames = 120;

    void begin();
    void made();
    void ended(std::uint64_t frame, FrameShown shown, Log& log);
    // The run ends after this frame (--frames), so it says its figures then.
    void setLast(std::uint64_t frame) { m_last = frame; }

private:
    std::uint64_t m_start = 0;
    std::uint64_t m_made = 0;
    double m_slowest = 0;
    std::uint64_t m_slowestFrame = 0;
    std::uint64_t m_last = 0;
    std::uint64_t m_drawn = 0;
};

}
