#pragma once

#include "platform/media/music_loop.h"
#include "platform/media/sound_effect_clips.h"
#include "platform/media/sounds_to_play.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sidethink {

// The sound effects as the mixer keeps them: mono 16-bit, half of what stereo
// copies would take, as every effect sounds the same on both sides.
using EffectSamples = std::array<std::vector<std::int16_t>, kEverySoundEffect.size()>;
EffectSamples composeEffectSamples(int sampleRate);

// Mixes the game's music, played from its score as it goes, and its sound effects
// over it into the interleaved stereo 16-bit samples a sound device asks for.
// The music loops for ever at its volume; each effect plays once on a voice of its
// own, at its own volume, and the music goes on under it.
//
// Not locked: a host that mixes on the sound device's thread changes it only while
// that thread is kept out.
class SoundMixer {
public:
    // Besides the music's; a moment's sound is not worth more.
    static constexpr std::size_t kEffectVoices = 7;

    SoundMixer(MusicScore music, EffectSamples effects);

    // 0 is silent, 1 the music as composed.
    void setMusicVolume(float volume) { m_musicVolume = std::clamp(volume, 0.0f, 1.0f); }
    float musicVolume() const { return m_musicVolume; }

    // Each on a voice that is free; a silent one takes none, and when every voice
    // is busy the rest are dropped.
    void play(std::span<const SoundToPlay> sounds);
    // The volumes of the effects still sounding.
    std::vector<float> effectVolumes() const;

    // The next samples, as many frames as `out` holds pairs.
    void mix(std::span<std::int16_t> out);

private:
    struct Voice {
        const std::vector<std::int16_t>* samples = nullptr; // none while the voice is free
        std::size_t at = 0;
        float volume = 0;
    };

    MusicScore m_music;
    EffectSamples m_effects;
    std::array<Voice, kEffectVoices> m_voices {};
    // Kept from one call to the next, so mixing allocates only on the first.
    std::vector<std::int16_t> m_musicBlock;
    std::vector<float> m_sum;
    std::size_t m_musicAt = 0;
    float m_musicVolume = 0;
};

}
