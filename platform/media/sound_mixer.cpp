/*
 * Turns the composed effects into 16-bit samples once, then adds them to the music block by block.
 * play() claims free voices, which point into the mixer's own effect samples, so those must stay
 * put while a voice sounds. mix() moves the music and the voices on, and frees a voice at the end
 * of its samples.
 */
#include "platform/media/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace sidethink {

EffectSamples composeEffectSamples(int sampleRate)
{
    const SoundEffectClips clips = composeSoundEffects(sampleRate);
    EffectSamples samples;
    for (SoundEffect effect : kEverySoundEffect) {
        const SoundClip& clip = clips.of(effect);
        std::vector<std::int16_t>& out = samples[soundEffectIndex(effect)];
        out.reserve(clip.samples.size());
        // Clamped before scaling, so a sample beyond 1 cannot overflow 16 bits: 1 becomes 32767
        // and 0.5 becomes 16384.
        for (float sample : clip.samples)
            out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    return samples;
}

SoundMixer::SoundMixer(MusicScore music, EffectSamples effects)
    : m_music(std::move(music))
    , m_effects(std::move(effects))
{
}

void SoundMixer::play(std::span<const SoundToPlay> sounds)
{
    auto voice = m_voices.begin();
    for (const SoundToPlay& sound : sounds) {
        const std::vector<std::int16_t>& samples = m_effects[soundEffectIndex(sound.effect)];
        if (sound.volume <= 0 || samples.empty())
            continue;
        // Goes on from the voice just taken, as those before it are known to be busy.
        voice = std::find_if(voice, m_voices.end(), [](const Voice& v) { return v.samples == nullptr; });
        if (voice == m_voices.end())
            return;
        *voice = { .samples = &samples, .at = 0, .volume = sound.volume };
    }
}

std::vector<float> SoundMixer::effectVolumes() const
{
    std::vector<float> volumes;
    for (const Voice& voice : m_voices)
        if (voice.samples)
            volumes.push_back(voice.volume);
    return volumes;
}

void SoundMixer::mix(std::span<std::int16_t> out)
{
    const std::size_t frames = out.size() / 2;
    std::vector<float>& sum = m_sum;
    sum.assign(frames * 2, 0.0f);
    // Muted music is not played, though it goes on in time, to come back where it would be.
    if (m_musicVolume > 0) {
        m_musicBlock.resize(frames * 2);
        m_music.play(m_musicAt, m_musicBlock);
        for (std::size_t i = 0; i < frames * 2; ++i)
            sum[i] = static_cast<float>(m_musicBlock[i]) * m_musicVolume;
    }
    // At 900 of 1000 frames, a block of 256 leads to 156; a score without frames stays at 0.
    m_musicAt = m_music.frames() ? (m_musicAt + frames) % m_music.frames() : 0;
    for (Voice& voice : m_voices) {
        if (!voice.samples)
            continue;
        const std::vector<std::int16_t>& samples = *voice.samples;
        // Cannot go below zero: a voice starts on samples that are not empty and is freed at their
        // end.
        const std::size_t count = std::min(frames, samples.size() - voice.at);
        for (std::size_t i = 0; i < count; ++i) {
            const float value = static_cast<float>(samples[voice.at + i]) * voice.volume;
            sum[2 * i] += value;
            sum[2 * i + 1] += value;
        }
        voice.at += count;
        if (voice.at >= samples.size())
            voice = {};
    }
    // Summed as floats and clamped last, so loud moments flatten instead of wrapping: 30000 plus
    // 10000 gives 32767.
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum[i], -32768.0f, 32767.0f)));
}

}
