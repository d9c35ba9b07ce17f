#include "hosts/desktop/music_player.h"

#include "hosts/desktop/desktop_error.h"
#include "hosts/desktop/quiet_standard_error.h"
#include "platform/log/log.h"
#include "platform/media/sound_source.h"
#include "platform/scene/world.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sidethink::desktop {

namespace {

constexpr int kSampleRate = 44100;

std::size_t keptRoots(const World& world)
{
    const auto& roots = world.roots();
    return static_cast<std::size_t>(std::count_if(roots.begin(), roots.end(), [](const GameObject* root) { return root->keptAcrossSceneLoads(); }));
}

}

float MusicVolume::current(const World& world)
{
    const std::size_t kept = keptRoots(world);
    if (!m_searched || m_structureVersion != world.structureVersion() || m_keptRoots != kept) {
        find(world);
        m_searched = true;
        m_structureVersion = world.structureVersion();
        m_keptRoots = kept;
    }
    switch (m_source) {
    case Source::Kept:
    case Source::InScene:
        // A source cannot go without the world's shape changing; if it ever did, the
        // music would play as if there were none.
        if (const SoundSource* source = m_found.get())
            return std::clamp(source->volume, 0.0f, 1.0f);
        return 1;
    case Source::KeptButSwitchedOff:
        return 0;
    case Source::None:
        return 1;
    }
    return 1;
}

// The first kept source that is switched on wins; the scene's own counts only while
// no source is kept at all.
void MusicVolume::find(const World& world)
{
    m_source = Source::None;
    m_found = {};
    for (GameObject* root : world.roots()) {
        SoundSource* source = root->componentInChildren<SoundSource>();
        if (!source)
            continue;
        const bool on = source->owner().activeInHierarchy();
        if (root->keptAcrossSceneLoads()) {
            if (on) {
                m_source = Source::Kept;
                m_found = ComponentRef<SoundSource>(*source);
                return;
            }
            m_source = Source::KeptButSwitchedOff;
            m_found = {};
        } else if (on && m_source == Source::None) {
            m_source = Source::InScene;
            m_found = ComponentRef<SoundSource>(*source);
        }
    }
}

MusicPlayer::MusicPlayer(Log& log)
{
    auto silent = [&](const std::string& why) { log.tellPlayer("no sound: " + why + "; the game runs silent"); };
    std::string error;
    m_mixer = MixerLibrary::open(error);
    if (!m_mixer) {
        silent("SDL_mixer is missing (" + error + ")");
        return;
    }
    {
        const QuietStandardError quiet;
        m_subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // The exact format asked for, so the loop can be handed over as it is made.
        m_audioOpen = m_subsystem && m_mixer->openAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 2048, nullptr, 0) == 0;
    }
    if (!m_subsystem) {
        silent("SDL has no audio (" + sdlError() + ")");
        return;
    }
    if (!m_audioOpen) {
        silent("no audio device (" + sdlError() + ")");
        return;
    }
    m_loop = composeMusicLoop(kSampleRate);
    m_chunk = m_mixer->quickLoadRaw(reinterpret_cast<Uint8*>(m_loop.samples.data()), static_cast<Uint32>(m_loop.samples.size() * sizeof(std::int16_t)));
    if (!m_chunk) {
        silent("the music would not load (" + sdlError() + ")");
        return;
    }
    m_channel = m_mixer->playChannelTimed(-1, m_chunk, -1, -1);
    if (m_channel < 0) {
        silent("the music would not play (" + sdlError() + ")");
        return;
    }
    m_mixer->volume(m_channel, 0);
    m_volume = 0;
}

MusicPlayer::~MusicPlayer()
{
    if (m_channel >= 0)
        m_mixer->haltChannel(m_channel);
    if (m_chunk)
        m_mixer->freeChunk(m_chunk);
    if (m_audioOpen)
        m_mixer->closeAudio();
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MusicPlayer::follow(const World& world)
{
    if (m_channel < 0)
        return;
    const int volume = static_cast<int>(std::lround(m_wanted.current(world) * MIX_MAX_VOLUME));
    if (volume != m_volume) {
        m_mixer->volume(m_channel, volume);
        m_volume = volume;
    }
}

}
