#include "hosts/desktop/sound/music_player.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/system/quiet_standard_error.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <SDL.h>

namespace sidethink::desktop {

MusicPlayer::MusicPlayer(Log& log)
    : m_log(log)
    , m_composing([] {
        return std::make_unique<SoundMixer>(MusicScore::compose(SoundDevice::kSampleRate), composeEffectSamples(SoundDevice::kSampleRate));
    })
{
}

MusicPlayer::~MusicPlayer()
{
    // The composing still running is waited for as its work goes, after these.
    m_device.reset();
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
    std::unique_ptr<SoundMixer> mixer = m_composing.take();
    std::string error;
    {
        const QuietStandardError quiet;
        m_subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!m_subsystem) {
            error = sdlError();
        } else if (Result<std::unique_ptr<SoundDevice>> opened = SoundDevice::open(std::move(mixer))) {
            m_device = std::move(opened).value();
        } else {
            error = opened.error().message;
        }
    }
    if (!m_subsystem)
        silent("SDL has no audio (" + error + ")");
    else if (!m_device)
        silent("no audio device (" + error + ")");
}

void MusicPlayer::follow(Engine& engine)
{
    if (m_composing.ready())
        openDevice();
    if (m_silent)
        engine.soundEffects().reportNoSoundDevice();
    if (!m_device)
        return;
    // The music starts silent and takes the game's volume from its first frame on.
    const FrameOutput& frame = engine.frameOutput();
    const bool louder = frame.musicVolume > m_volume, softer = frame.musicVolume < m_volume;
    if (!louder && !softer && frame.sounds.empty())
        return;
    m_volume = frame.musicVolume;
    m_device->change([&](SoundMixer& mixer) {
        mixer.setMusicVolume(frame.musicVolume);
        mixer.play(frame.sounds);
    });
}

}
