#pragma once

#include <cstdint>
#include <vector>

namespace sidethink {

// The game's background music, composed in code: a light, bouncy eight-bar loop
// of square-wave arpeggios over a triangle bass, with a soft hi-hat. Interleaved
// stereo 16-bit samples whose end runs seamlessly into their start.
struct MusicLoop {
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // left, right, left, right, ...

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

MusicLoop composeMusicLoop(int sampleRate);

}
