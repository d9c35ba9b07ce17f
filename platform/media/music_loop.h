#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sidethink {

// The game's background music, composed in code: a light, bouncy eight-bar loop
// of square-wave arpeggios over a triangle bass, with a soft hi-hat.
//
// The loop's notes, written down once, come to a few hundred voices, a few
// kilobytes, where its samples would be three megabytes; they are played into
// samples a stretch at a time, the same samples whichever stretches are asked
// for, so a player can keep the notes and play the music as it goes.
class MusicScore {
public:
    enum class Wave { Square, Pulse, Triangle };

    static MusicScore compose(int sampleRate);

    int sampleRate() const { return m_rate; }
    std::size_t frames() const { return m_frames; }

    // Interleaved stereo 16-bit samples from frame `first` of the loop on, as many
    // frames as `out` holds pairs; past the loop's end they go on from its start,
    // into which its end runs seamlessly.
    void play(std::size_t first, std::span<std::int16_t> out) const;

private:
    struct Voice {
        bool noise = false;
        Wave wave = Wave::Square;
        double frequency = 0;
        std::size_t first = 0; // the frame it starts at, before wrapping round
        std::size_t count = 0; // frames it sounds for
        double length = 0;
        double level = 0;
        double pan = 0;
        std::uint32_t seed = 0; // the noise's, before its first frame
    };

    MusicScore(int sampleRate, std::size_t frames);
    // A note with a quick attack and an exponential fade; `pan` -1 left .. +1 right.
    void note(Wave wave, int midi, double start, double length, double level, double pan);
    // A short burst of noise, the hi-hat; its noise goes on from the last one's.
    void tick(double start, double level, std::uint32_t& seed);
    void mixInto(const Voice& voice, std::size_t begin, std::size_t end, float* left, float* right) const;

    int m_rate;
    std::size_t m_frames;
    std::vector<Voice> m_voices;
};

// The whole loop at once: interleaved stereo 16-bit samples whose end runs
// seamlessly into their start.
struct MusicLoop {
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // left, right, left, right, ...

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

MusicLoop composeMusicLoop(int sampleRate);

}
