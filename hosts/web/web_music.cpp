#include "hosts/web/web_music.h"

#include "hosts/web/page_calls.h"
#include "platform/media/music_loop.h"

namespace sidethink::web {

void WebMusic::start(int sampleRate)
{
    if (m_started || sampleRate <= 0)
        return;
    m_started = true;
    const MusicLoop loop = composeMusicLoop(sampleRate);
    // The page copies the samples into its own buffer, so the loop can go.
    st_music_start(loop.samples.data(), static_cast<int>(loop.frames()), loop.sampleRate);
}

void WebMusic::follow(const World& world)
{
    if (!m_started)
        return;
    const float volume = m_wanted.current(world);
    if (volume == m_volume)
        return;
    m_volume = volume;
    st_music_volume(volume);
}

}
