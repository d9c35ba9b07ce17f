#include "platform/media/sound_effect_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sidethink {

namespace {

double frequencyOf(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// An overtone of a voice: its frequency as a multiple of the voice's, and how loud.
struct Partial {
    double multiple;
    double level;
};

// A voice: a pitch gliding from `frequency` to `endFrequency` over its length, built
// of sine partials, with a short attack and an exponential fade.
struct Tone {
    double start = 0;
    double seconds = 0;
    double frequency = 0;
    double endFrequency = 0;
    double level = 1;
    double decay = 0; // per second
    std::vector<Partial> partials { { 1, 1 } };
};

// Adds voices into a clip of fixed length, then gives it its final shape.
class ClipMixer {
public:
    ClipMixer(int sampleRate, double seconds)
        : m_rate(sampleRate)
        , m_samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)))
    {
    }

    void add(const Tone& tone)
    {
        const auto first = static_cast<std::size_t>(tone.start * m_rate);
        const auto count = static_cast<std::size_t>(tone.seconds * m_rate);
        double phase = 0;
        for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            const double t = static_cast<double>(i) / m_rate;
            const double along = t / tone.seconds;
            const double frequency = tone.frequency + (tone.endFrequency - tone.frequency) * along;
            double value = 0;
            for (const Partial& partial : tone.partials)
                value += partial.level * std::sin(2 * std::numbers::pi * partial.multiple * phase);
            phase += frequency / m_rate;
            add(first + i, value * tone.level * envelope(t, tone.seconds) * std::exp(-t * tone.decay));
        }
    }

    // Noise through a gentle low-pass (`smoothing` near 0 is darker), fading fast.
    void noise(double start, double seconds, double level, double decay, double smoothing, std::uint32_t seed)
    {
        const auto first = static_cast<std::size_t>(start * m_rate);
        const auto count = static_cast<std::size_t>(seconds * m_rate);
        double smoothed = 0;
        for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double white = static_cast<double>(seed >> 8) / double(1u << 24) * 2 - 1;
            smoothed += (white - smoothed) * smoothing;
            const double t = static_cast<double>(i) / m_rate;
            add(first + i, smoothed * level * envelope(t, seconds) * std::exp(-t * decay));
        }
    }

    // Scaled so its loudest sample is `peak`, with the clip's own ends faded to
    // silence: whatever the voices do, it cannot clip or click.
    SoundClip finish(double peak) &&
    {
        const std::size_t fadeIn = std::min(m_samples.size(), static_cast<std::size_t>(kFadeIn * m_rate));
        const std::size_t fadeOut = std::min(m_samples.size(), static_cast<std::size_t>(kFadeOut * m_rate));
        for (std::size_t i = 0; i < fadeIn; ++i)
            m_samples[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fadeIn));
        for (std::size_t i = 0; i < fadeOut; ++i)
            m_samples[m_samples.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fadeOut));
        float loudest = 0;
        for (float sample : m_samples)
            loudest = std::max(loudest, std::abs(sample));
        if (loudest > 0)
            for (float& sample : m_samples)
                sample = static_cast<float>(sample / loudest * peak);
        return { m_rate, std::move(m_samples) };
    }

private:
    static constexpr double kAttack = 0.003;
    static constexpr double kRelease = 0.015;
    static constexpr double kFadeIn = 0.004;
    static constexpr double kFadeOut = 0.03;

    // Up from nothing at the start and back down to nothing at the end of a voice.
    static double envelope(double t, double seconds)
    {
        const double attack = std::min(1.0, t / kAttack);
        const double release = std::clamp((seconds - t) / kRelease, 0.0, 1.0);
        return attack * release;
    }

    void add(std::size_t at, double value) { m_samples[at] += static_cast<float>(value); }

    int m_rate;
    std::vector<float> m_samples;
};

Tone note(int midiNote, double start, double seconds, double level, double decay, std::vector<Partial> partials)
{
    const double frequency = frequencyOf(midiNote);
    return { start, seconds, frequency, frequency, level, decay, std::move(partials) };
}

// A bell is slightly out of tune with its own overtones, which is what makes it ring.
const std::vector<Partial> kBell { { 1, 1 }, { 2, 0.35 }, { 3.01, 0.12 } };

SoundClip chime(int rate)
{
    ClipMixer mixer(rate, 0.6);
    mixer.add(note(88, 0, 0.45, 0.8, 7, kBell));    // E6
    mixer.add(note(95, 0.11, 0.48, 1.0, 7, kBell)); // B6
    return std::move(mixer).finish(0.7);
}

SoundClip thud(int rate)
{
    ClipMixer mixer(rate, 0.26);
    mixer.add({ .start = 0, .seconds = 0.24, .frequency = 140, .endFrequency = 60, .level = 1, .decay = 16, .partials = { { 1, 1 }, { 2, 0.15 } } });
    mixer.noise(0, 0.05, 0.5, 60, 0.08, 7);
    return std::move(mixer).finish(0.55);
}

SoundClip coin(int rate)
{
    ClipMixer mixer(rate, 0.32);
    const std::vector<Partial> bright { { 1, 1 }, { 2, 0.2 } };
    mixer.add(note(95, 0, 0.08, 0.7, 10, bright));     // B6
    mixer.add(note(100, 0.07, 0.24, 1.0, 14, bright)); // E7
    return std::move(mixer).finish(0.5);
}

SoundClip cheer(int rate)
{
    ClipMixer mixer(rate, 0.85);
    // C major up two octaves, each note ringing on under the next.
    constexpr std::array kArpeggio { 72, 76, 79, 84, 88, 91 };
    for (std::size_t i = 0; i < kArpeggio.size(); ++i)
        mixer.add(note(kArpeggio[i], 0.07 * static_cast<double>(i), 0.32, 0.6, 6, { { 1, 1 }, { 2, 0.3 }, { 3, 0.1 } }));
    // The sparkle: high tings at fixed, scattered moments and pitches.
    std::uint32_t seed = 2024;
    for (int i = 0; i < 8; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double when = 0.25 + 0.4 * static_cast<double>(seed >> 8) / double(1u << 24);
        seed = seed * 1664525u + 1013904223u;
        const double pitch = 3000 + 2000 * static_cast<double>(seed >> 8) / double(1u << 24);
        mixer.add({ .start = when, .seconds = 0.06, .frequency = pitch, .endFrequency = pitch, .level = 0.18, .decay = 40 });
    }
    return std::move(mixer).finish(0.7);
}

}

SoundClip composeSoundEffect(SoundEffect effect, int sampleRate)
{
    switch (effect) {
    case SoundEffect::Chime:
        return chime(sampleRate);
    case SoundEffect::Thud:
        return thud(sampleRate);
    case SoundEffect::Coin:
        return coin(sampleRate);
    case SoundEffect::Cheer:
        return cheer(sampleRate);
    }
    return { sampleRate, {} };
}

SoundEffectClips composeSoundEffects(int sampleRate)
{
    SoundEffectClips composed;
    for (SoundEffect effect : kEverySoundEffect)
        composed.clips[soundEffectIndex(effect)] = composeSoundEffect(effect, sampleRate);
    return composed;
}

}
