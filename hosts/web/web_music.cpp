#include "hosts/web/web_music.h"

#include "hosts/web/page_calls.h"
#include "platform/content/content_library.h"
#include "platform/loop/engine.h"
#include "platform/media/music_loop.h"
#include "platform/media/sound_effect_clips.h"
#include "platform/media/sounds_to_play.h"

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

void WebMusic::follow(Engine& engine)
{
    if (!m_started)
        return;
    if (m_effectsKept < kEverySoundEffect.size())
        composeNextEffect();
    const float volume = m_wanted.current(engine.world());
    if (volume != m_volume) {
        m_volume = volume;
        st_music_volume(volume);
    }
    const auto asked = engine.soundEffects().pending();
    if (asked.empty())
        return;
    for (const SoundToPlay& sound : soundsToPlay(asked, volume, engine.content().feel().sounds.volume))
        st_sound_effect_play(static_cast<int>(soundEffectIndex(sound.effect)), sound.volume);
}

}
