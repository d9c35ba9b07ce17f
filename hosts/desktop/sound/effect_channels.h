#pragma once

#include "hosts/desktop/sound/mixer_library.h"
#include "platform/media/sound_effect_clips.h"
#include "platform/media/sounds_to_play.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sidethink::desktop {

// The sound effects in the mixer's own format (interleaved stereo 16-bit), made
// on the composing thread so the frame loop only hands them to the mixer.
using EffectSamples = std::array<std::vector<std::int16_t>, kEverySoundEffect.size()>;
EffectSamples composeEffectSamples(int sampleRate);

// The sound effects loaded into the mixer, each played on a free channel beside
// the music's, so they mix over it and the music goes on.
class EffectChannels {
public:
    // The samples must outlive the chunks, so they are kept here. An effect that
    // will not load stays silent, with the reason in `error`.
    EffectChannels(MixerLibrary& mixer, EffectSamples samples, std::string& error);
    ~EffectChannels();
    EffectChannels(const EffectChannels&) = delete;
    EffectChannels& operator=(const EffectChannels&) = delete;

    // Plays each on a channel that is not busy (the music's always is); when every
    // channel is busy the sound is dropped, as a moment's sound is not worth waiting for.
    void play(std::span<const SoundToPlay> sounds);

private:
    MixerLibrary& m_mixer;
    EffectSamples m_samples;
    std::array<Mix_Chunk*, kEverySoundEffect.size()> m_chunks {};
    std::vector<int> m_used;
};

}
