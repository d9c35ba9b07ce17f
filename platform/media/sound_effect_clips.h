#pragma once

#include "platform/media/sound_effects.h"

#include <array>
#include <cstddef>
#include <vector>

namespace sidethink {

// One composed sound effect: mono samples from -1 to 1 that start and end in
// silence, so it can start and stop over the music without a click.
struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Every sound effect, in the order of the enum, so a host can keep them in an array.
inline constexpr std::array kEverySoundEffect { SoundEffect::Chime, SoundEffect::Thud, SoundEffect::Coin, SoundEffect::Cheer };

constexpr std::size_t soundEffectIndex(SoundEffect effect) { return static_cast<std::size_t>(effect); }

// Composes one effect at that rate; the same rate always gives the same samples.
//   Chime  two bright bell notes a fifth apart, the answer was right
//   Thud   a soft low knock that sinks in pitch, that picture was wrong
//   Coin   a quick light two-step ting, points moving
//   Cheer  a rising arpeggio with a sparkle over it, the confetti
SoundClip composeSoundEffect(SoundEffect effect, int sampleRate);

// All of them, in the order of kEverySoundEffect.
struct SoundEffectClips {
    std::array<SoundClip, kEverySoundEffect.size()> clips;

    const SoundClip& of(SoundEffect effect) const { return clips[soundEffectIndex(effect)]; }
};

SoundEffectClips composeSoundEffects(int sampleRate);

}
