#include "platform/media/music_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace sidethink {

namespace {

constexpr double kBeatsPerMinute = 112;
constexpr int kBars = 8;
constexpr int kStepsPerBar = 16; // sixteenth notes

// MIDI note numbers. The chords go C, A minor, F, G twice; the second time the
// tune climbs a little higher so the loop does not feel like a four-bar stutter.
constexpr std::array<std::array<int, 3>, 4> kChords { {
    { 60, 64, 67 }, { 57, 60, 64 }, { 53, 57, 60 }, { 55, 59, 62 },
} };
constexpr std::array<int, 4> kBassRoots { 36, 33, 29, 31 };
// One note per eighth; 0 is a rest.
constexpr std::array<std::array<int, 8>, kBars> kTune { {
    { 72, 0, 76, 0, 79, 0, 76, 0 },
    { 76, 0, 72, 0, 69, 0, 0, 0 },
    { 69, 0, 72, 0, 77, 0, 76, 72 },
    { 74, 0, 0, 0, 71, 0, 74, 0 },
    { 79, 0, 76, 0, 79, 0, 84, 0 },
    { 81, 0, 79, 0, 76, 0, 0, 0 },
    { 77, 0, 81, 0, 79, 0, 77, 76 },
    { 74, 0, 71, 0, 67, 0, 0, 0 },
} };

double frequencyOf(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Wave { Square, Pulse, Triangle };

double oscillator(Wave wave, double phase)
{
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    case Wave::Pulse:
        return p < 0.25 ? 1.0 : -1.0;
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Mixes voices into a buffer that wraps round, so a note still sounding at the end
// of the loop carries on at its start and the seam cannot be heard.
class Mixer {
public:
    Mixer(int sampleRate, std::size_t frames)
        : m_rate(sampleRate)
        , m_left(frames)
        , m_right(frames)
    {
    }

    // A note with a quick attack and an exponential fade; `pan` -1 left .. +1 right.
    void note(Wave wave, int midi, double start, double length, double level, double pan)
    {
        const double frequency = frequencyOf(midi);
        const auto first = static_cast<std::size_t>(start * m_rate);
        const auto count = static_cast<std::size_t>((length + kRelease) * m_rate);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / m_rate;
            const double attack = std::min(1.0, t / kAttack);
            const double body = std::exp(-t * 3.0);
            const double release = t > length ? std::max(0.0, 1 - (t - length) / kRelease) : 1.0;
            add(first + i, oscillator(wave, frequency * t) * attack * body * release * level, pan);
        }
    }

    // A short burst of noise, the hi-hat.
    void tick(double start, double level, std::uint32_t& seed)
    {
        const auto first = static_cast<std::size_t>(start * m_rate);
        const auto count = static_cast<std::size_t>(0.04 * m_rate);
        for (std::size_t i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = static_cast<double>(seed >> 8) / double(1u << 24) * 2 - 1;
            const double fade = std::exp(-static_cast<double>(i) / m_rate * 90);
            add(first + i, noise * fade * level, 0.2);
        }
    }

    std::vector<std::int16_t> interleaved() const
    {
        std::vector<std::int16_t> out(m_left.size() * 2);
        for (std::size_t i = 0; i < m_left.size(); ++i) {
            out[2 * i] = toSample(m_left[i]);
            out[2 * i + 1] = toSample(m_right[i]);
        }
        return out;
    }

private:
    static constexpr double kAttack = 0.004;
    static constexpr double kRelease = 0.03;

    void add(std::size_t at, double value, double pan)
    {
        const std::size_t i = at % m_left.size();
        m_left[i] += static_cast<float>(value * (1 - pan) * 0.5);
        m_right[i] += static_cast<float>(value * (1 + pan) * 0.5);
    }
    static std::int16_t toSample(float value)
    {
        // A soft knee rather than a hard clip, in case voices pile up.
        const float shaped = std::tanh(value);
        return static_cast<std::int16_t>(std::lround(shaped * 32000.0f));
    }

    int m_rate;
    // Floats hold far more than the 16 bits played, at half the memory of doubles.
    std::vector<float> m_left;
    std::vector<float> m_right;
};

}

MusicLoop composeMusicLoop(int sampleRate)
{
    const double step = 60.0 / kBeatsPerMinute / 4;
    const auto frames = static_cast<std::size_t>(std::lround(step * kStepsPerBar * kBars * sampleRate));
    Mixer mixer(sampleRate, frames);
    std::uint32_t seed = 12345;

    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kStepsPerBar * step;
        const auto& chord = kChords[bar % 4];
        for (int s = 0; s < kStepsPerBar; ++s) {
            const double at = barStart + s * step;
            // Arpeggio up and down the chord, an octave up in the second half.
            constexpr std::array<int, 4> kPattern { 0, 1, 2, 1 };
            const int octave = bar >= 4 ? 12 : 0;
            mixer.note(Wave::Pulse, chord[kPattern[s % 4]] + octave, at, step * 0.6, 0.07, -0.35);
            if (s % 2 == 0)
                mixer.tick(at, s % 4 == 2 ? 0.05 : 0.025, seed);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double at = barStart + eighth * 2 * step;
            const int bass = kBassRoots[bar % 4] + (eighth % 4 == 3 ? 7 : 0) + 12;
            mixer.note(Wave::Triangle, bass, at, step * 1.6, 0.30, 0);
            if (const int tune = kTune[bar][eighth])
                mixer.note(Wave::Square, tune, at, step * 1.8, 0.09, 0.3);
        }
    }
    return { sampleRate, mixer.interleaved() };
}

}
