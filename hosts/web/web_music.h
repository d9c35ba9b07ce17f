#pragma once

#include "platform/loop/frame_output.h"

#include <cstddef>

namespace sidethink::web {

// The game's own music loop through Web Audio, and the frame's sound effects over
// it at the music's volume. Browsers let a page make sound only after the player
// has touched it, so it starts on the first tap.
class WebMusic {
public:
    // Composes the loop at the page's audio rate and starts it; once only.
    void start(int sampleRate);
    // Sets the volume and plays the sound effects as the frame's output says,
    // composing them at the same rate over the first frames; call once a frame,
    // after it has run.
    void follow(const FrameOutput& frame);

private:
    void composeNextEffect();

    float m_volume = -1;
    bool m_started = false;
    int m_sampleRate = 0;
    std::size_t m_effectsKept = 0;
};

}
