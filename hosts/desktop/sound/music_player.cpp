#include "hosts/desktop/sound/music_player.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/system/quiet_standard_error.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <SDL.h>

#include <cmath>

namespace sidethink::desktop {

namespace {

constexpr int kSampleRate = 44100;

}

MusicPlayer::MusicPlayer(Log& log)
    : m_log(log)
    , m_opening([] {
        Opened opened;
        Result<std::unique_ptr<MixerLibrary>> mixer = MixerLibrary::open();
        if (mixer)
            opened.mixer = std::move(mixer).value();
        else
            opened.error = mixer.error().message;
        return opened;
    })
{
}

MusicPlayer::~MusicPlayer()
{
    // The work still running is waited for as its owners go, after these.
    m_effects.reset();
    if (m_channel >= 0)
        m_mixer->haltChannel(m_channel);
    if (m_chunk)
        m_mixer->freeChunk(m_chunk);
    if (m_audioOpen)
        m_mixer->closeAudio();
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MusicPlayer::silent(const std::string& why)
{
    m_log.tellPlayer("no sound: " + why + "; the game runs silent");
    m_silent = true;
}

void MusicPlayer::openDevice()
{
    Opened opened = m_opening.take();
    if (!opened.mixer) {
        silent("SDL_mixer is missing (" + opened.error + ")");
        return;
    }
    m_mixer = std::move(opened.mixer);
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
    m_composing = OneShotWork<MusicLoop>([] { return composeMusicLoop(kSampleRate); });
    m_composingEffects = OneShotWork<EffectSamples>([] { return composeEffectSamples(kSampleRate); });
}

void MusicPlayer::play()
{
    m_loop = m_composing.take();
    m_chunk = m_mixer->quickLoadRaw(reinterpret_cast<Uint8*>(m_loop.samples.data()), static_cast<Uint32>(m_loop.samples.size() * sizeof(std::int16_t)));
    if (!m_chunk) {
        silent("the music would not load (" + sdlError() + ")");
        return;
    }
    // It starts silent; follow sets its volume from the game.
    m_mixer->volume(-1, 0);
    m_channel = m_mixer->playChannelTimed(-1, m_chunk, -1, -1);
    if (m_channel < 0) {
        silent("the music would not play (" + sdlError() + ")");
        return;
    }
    m_mixer->volume(m_channel, 0);
    m_volume = 0;
}

// Once the music plays, so the effects never take the channel it would have had.
void MusicPlayer::loadEffects()
{
    std::string error;
    m_effects.emplace(*m_mixer, m_composingEffects.take(), error);
    if (!error.empty())
        m_log.tellPlayer("no sound effects: " + error);
}

void MusicPlayer::follow(Engine& engine)
{
    const FrameOutput& frame = engine.frameOutput();
    if (m_opening.ready())
        openDevice();
    if (m_composing.ready())
        play();
    if (m_silent)
        engine.soundEffects().reportNoSoundDevice();
    if (!audible())
        return;
    if (m_composingEffects.ready())
        loadEffects();
    const int volume = static_cast<int>(std::lround(frame.musicVolume * MIX_MAX_VOLUME));
    if (volume != m_volume) {
        m_mixer->volume(m_channel, volume);
        m_volume = volume;
    }
    if (m_effects && !frame.sounds.empty())
        m_effects->play(frame.sounds);
}

}
