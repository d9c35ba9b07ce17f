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

using Wave = MusicScore::Wave;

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

constexpr double kAttack = 0.004;
constexpr double kRelease = 0.03;
constexpr std::size_t kBlock = 4096;

std::uint32_t nextNoise(std::uint32_t seed) { return seed * 1664525u + 1013904223u; }

std::int16_t toSample(float value)
{
    // A soft knee rather than a hard clip, in case voices pile up.
    const float shaped = std::tanh(value);
    return static_cast<std::int16_t>(std::lround(shaped * 32000.0f));
}

}

MusicScore::MusicScore(int sampleRate, std::size_t frames)
    : m_rate(sampleRate)
    , m_frames(frames)
{
}

void MusicScore::note(Wave wave, int midi, double start, double length, double level, double pan)
{
    m_voices.push_back({ .wave = wave, .frequency = frequencyOf(midi), .first = static_cast<std::size_t>(start * m_rate),
        .count = static_cast<std::size_t>((length + kRelease) * m_rate), .length = length, .level = level, .pan = pan });
}

void MusicScore::tick(double start, double level, std::uint32_t& seed)
{
    Voice voice { .noise = true, .first = static_cast<std::size_t>(start * m_rate), .count = static_cast<std::size_t>(0.04 * m_rate),
        .level = level, .pan = 0.2, .seed = seed };
    for (std::size_t i = 0; i < voice.count; ++i)
        seed = nextNoise(seed);
    m_voices.push_back(voice);
}

void MusicScore::play(std::size_t first, std::span<std::int16_t> out) const
{
    if (m_frames == 0) {
        std::fill(out.begin(), out.end(), std::int16_t { 0 });
        return;
    }
    std::array<float, kBlock> left {}, right {};
    const std::size_t frames = out.size() / 2;
    std::size_t begin = first % m_frames;
    for (std::size_t done = 0; done < frames;) {
        const std::size_t end = std::min({ m_frames, begin + kBlock, begin + (frames - done) });
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        // Each sample takes its voices in the order they were written, as one
        // buffer of the whole loop would.
        for (const Voice& voice : m_voices)
            mixInto(voice, begin, end, left.data(), right.data());
        for (std::size_t at = begin; at < end; ++at, ++done) {
            out[2 * done] = toSample(left[at - begin]);
            out[2 * done + 1] = toSample(right[at - begin]);
        }
        begin = end == m_frames ? 0 : end;
    }
}

// The voice's frames that fall in [begin, end) of the loop, each time round.
void MusicScore::mixInto(const Voice& voice, std::size_t begin, std::size_t end, float* left, float* right) const
{
    for (std::size_t round = 0;; round += m_frames) {
        const std::size_t from = std::max(voice.first, begin + round);
        const std::size_t to = std::min(voice.first + voice.count, end + round);
        if (begin + round >= voice.first + voice.count)
            return;
        if (from >= to)
            continue;
        std::uint32_t seed = voice.seed;
        if (voice.noise)
            for (std::size_t i = 0; i < from - voice.first; ++i)
                seed = nextNoise(seed);
        for (std::size_t i = from - voice.first; i < to - voice.first; ++i) {
            double value = 0;
            if (voice.noise) {
                seed = nextNoise(seed);
                const double noise = static_cast<double>(seed >> 8) / double(1u << 24) * 2 - 1;
                value = noise * std::exp(-static_cast<double>(i) / m_rate * 90) * voice.level;
            } else {
                const double t = static_cast<double>(i) / m_rate;
                const double attack = std::min(1.0, t / kAttack);
                const double body = std::exp(-t * 3.0);
                const double release = t > voice.length ? std::max(0.0, 1 - (t - voice.length) / kRelease) : 1.0;
                value = oscillator(voice.wave, voice.frequency * t) * attack * body * release * voice.level;
            }
            const std::size_t at = voice.first + i - round - begin;
            left[at] += static_cast<float>(value * (1 - voice.pan) * 0.5);
            right[at] += static_cast<float>(value * (1 + voice.pan) * 0.5);
        }
    }
}

MusicScore MusicScore::compose(int sampleRate)
{
    const double step = 60.0 / kBeatsPerMinute / 4;
    const auto frames = static_cast<std::size_t>(std::lround(step * kStepsPerBar * kBars * sampleRate));
    MusicScore score(sampleRate, frames);
    std::uint32_t seed = 12345;

    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kStepsPerBar * step;
        const auto& chord = kChords[bar % 4];
        for (int s = 0; s < kStepsPerBar; ++s) {
            const double at = barStart + s * step;
            // Arpeggio up and down the chord, an octave up in the second half.
            constexpr std::array<int, 4> kPattern { 0, 1, 2, 1 };
            const int octave = bar >= 4 ? 12 : 0;
            score.note(Wave::Pulse, chord[kPattern[s % 4]] + octave, at, step * 0.6, 0.07, -0.35);
            if (s % 2 == 0)
                score.tick(at, s % 4 == 2 ? 0.05 : 0.025, seed);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double at = barStart + eighth * 2 * step;
            const int bass = kBassRoots[bar % 4] + (eighth % 4 == 3 ? 7 : 0) + 12;
            score.note(Wave::Triangle, bass, at, step * 1.6, 0.30, 0);
            if (const int tune = kTune[bar][eighth])
                score.note(Wave::Square, tune, at, step * 1.8, 0.09, 0.3);
        }
    }
    return score;
}

MusicLoop composeMusicLoop(int sampleRate)
{
    const MusicScore score = MusicScore::compose(sampleRate);
    MusicLoop loop { sampleRate, std::vector<std::int16_t>(score.frames() * 2) };
    score.play(0, loop.samples);
    return loop;
}

}
