#include "hosts/desktop/sound/effect_channels.h"

#include "hosts/desktop/system/desktop_error.h"

#include <algorithm>
#include <cmath>

namespace sidethink::desktop {

EffectSamples composeEffectSamples(int sampleRate)
{
    const SoundEffectClips clips = composeSoundEffects(sampleRate);
    EffectSamples samples;
    for (SoundEffect effect : kEverySoundEffect) {
        const SoundClip& clip = clips.of(effect);
        std::vector<std::int16_t>& out = samples[soundEffectIndex(effect)];
        out.reserve(clip.samples.size() * 2);
        for (float sample : clip.samples) {
            const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
            out.push_back(value);
            out.push_back(value);
        }
    }
    return samples;
}

EffectChannels::EffectChannels(MixerLibrary& mixer, EffectSamples samples, std::string& error)
    : m_mixer(mixer)
    , m_samples(std::move(samples))
{
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        std::vector<std::int16_t>& clip = m_samples[i];
        m_chunks[i] = m_mixer.quickLoadRaw(reinterpret_cast<Uint8*>(clip.data()), static_cast<Uint32>(clip.size() * sizeof(std::int16_t)));
        if (!m_chunks[i] && error.empty())
            error = "the " + std::string(soundEffectName(kEverySoundEffect[i])) + " sound would not load (" + sdlError() + ")";
    }
}

EffectChannels::~EffectChannels()
{
    for (int channel : m_used)
        m_mixer.haltChannel(channel);
    for (Mix_Chunk* chunk : m_chunks)
        if (chunk)
            m_mixer.freeChunk(chunk);
}

void EffectChannels::play(std::span<const SoundToPlay> sounds)
{
    const int channels = m_mixer.allocateChannels(-1);
    int next = 0;
    for (const SoundToPlay& sound : sounds) {
        Mix_Chunk* chunk = m_chunks[soundEffectIndex(sound.effect)];
        const int volume = static_cast<int>(std::lround(sound.volume * MIX_MAX_VOLUME));
        if (!chunk || volume <= 0)
            continue;
        // A channel that is not playing is set to its volume before it starts, so
        // not even the first moment of the sound plays at another channel's volume.
        while (next < channels && m_mixer.playing(next))
            ++next;
        if (next >= channels)
            return;
        m_mixer.volume(next, volume);
        if (m_mixer.playChannelTimed(next, chunk, 0, -1) < 0)
            continue;
        if (std::find(m_used.begin(), m_used.end(), next) == m_used.end())
            m_used.push_back(next);
        ++next;
    }
}

}
