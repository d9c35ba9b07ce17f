#pragma once

#include <cstdint>

namespace sidethink::desktop {

// Keeps the frame loop at the display's pace: with vsync the present waits for the
// display; without it, the loop sleeps so it runs no faster than 60 frames a second.
class FramePacer {
public:
    static constexpr double kCapSeconds = 1.0 / 60;
    // A long pause (a dragged window, a debugger) counts as one ordinary frame, so
    // the game does not leap ahead.
    static constexpr double kLongestStep = 0.1;

    explicit FramePacer(bool vsync);

    // Seconds of game time for the frame about to run.
    double beginFrame();
    // After the present: sleeps when there is no vsync to wait for.
    void endFrame();

    // Frames a second over the last half second or so.
    double framesPerSecond() const { return m_fps; }

private:
    bool m_vsync;
    std::uint64_t m_last;
    std::uint64_t m_nextDeadline;
    std::uint64_t m_countStart;
    int m_counted = 0;
    double m_fps = 0;
};

}
