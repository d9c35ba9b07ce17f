#pragma once

#include <cstdint>

namespace sidethink::desktop {

// Whether a frame went to the display: a frame that would show what the window
// already shows is left out.
enum class FrameShown { Presented, LeftAsItWas };

// Keeps the frame loop at the display's pace: with vsync the present waits for the
// display; without it, the loop sleeps so it runs no faster than 60 frames a second.
// Some systems promise vsync and then do not wait (a hidden or minimised window);
// a run of frames far quicker than any display falls back to the cap.
class FramePacer {
public:
    static constexpr double kCapSeconds = 1.0 / 60;
    // A long pause (a dragged window, a debugger) counts as one ordinary frame, so
    // the game does not leap ahead.
    static constexpr double kLongestStep = 0.1;

    explicit FramePacer(bool vsync);

    // Seconds of game time for the frame about to run.
    double beginFrame();
    // After the present: sleeps when there is no vsync to wait for. A frame left
    // as it was waited for no display, so it sleeps out its time, and it says
    // nothing about whether the display's vsync can be trusted.
    void endFrame(FrameShown shown);

    // Frames a second over the last half second or so.
    double framesPerSecond() const { return m_fps; }

private:
    static constexpr double kQuickerThanAnyDisplay = 1.0 / 400;
    static constexpr int kQuickFramesToDistrust = 30;

    bool m_vsync;
    int m_quickFrames = 0;
    std::uint64_t m_last;
    std::uint64_t m_nextDeadline;
    std::uint64_t m_countStart;
    int m_counted = 0;
    double m_fps = 0;
};

}
