#include "hosts/web/web_music.h"

#include "hosts/web/page_calls.h"
#include "platform/media/music_loop.h"
#include "platform/media/sound_effect_clips.h"

namespace sidethink::web {

void WebMusic::start(int sampleRate)
{
    if (m_started || sampleRate <= 0)
        return;
    m_started = true;
    m_sampleRate = sampleRate;
    const MusicLoop loop = composeMusicLoop(sampleRate);
    // The page copies the samples into its own buffer, so the loop can go.
    st_music_start(loop.samples.data(), static_cast<int>(loop.frames()), loop.sampleRate);
}

// The page has no thread to compose on, so one effect a frame is composed (about a
// millisecond each) and handed over; the page copies it into a buffer of its own.
void WebMusic::composeNextEffect()
{
    const SoundEffect effect = kEverySoundEffect[m_effectsKept++];
    const SoundClip clip = composeSoundEffect(effect, m_sampleRate);
    st_sound_effect_keep(static_cast<int>(soundEffectIndex(effect)), clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
}

void WebMusic::follow(const FrameOutput& frame)
{
    if (!m_started)
        return;
    if (m_effectsKept < kEverySoundEffect.size())
        composeNextEffect();
    if (frame.musicVolume != m_volume) {
        m_volume = frame.musicVolume;
        st_music_volume(m_volume);
    }
    for (const SoundToPlay& sound : frame.sounds)
        st_sound_effect_play(static_cast<int>(soundEffectIndex(sound.effect)), sound.volume);
}

}
