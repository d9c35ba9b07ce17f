#include "hosts/desktop/music_player.h"

#include "hosts/desktop/desktop_error.h"
#include "hosts/desktop/quiet_standard_error.h"
#include "platform/log/log.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

namespace sidethink::desktop {

namespace {

constexpr int kSampleRate = 44100;

}

MusicPlayer::MusicPlayer(Log& log)
    : m_log(log)
    , m_starting(std::async(std::launch::async, &MusicPlayer::start))
{
}

MusicPlayer::~MusicPlayer()
{
    if (m_starting.valid())
        m_starting.wait();
}

MusicPlayer::Playing::~Playing()
{
    if (channel >= 0)
        mixer->haltChannel(channel);
    if (chunk)
        mixer->freeChunk(chunk);
    if (audioOpen)
        mixer->closeAudio();
    if (subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the starting thread. It writes no log line (the log is the frame
// loop's); what it has to say waits in `silence`.
std::unique_ptr<MusicPlayer::Playing> MusicPlayer::start()
{
    auto playing = std::make_unique<Playing>();
    auto silent = [&](std::string why) {
        playing->silence = std::move(why);
        return std::move(playing);
    };
    std::string error;
    playing->mixer = MixerLibrary::open(error);
    if (!playing->mixer)
        return silent("SDL_mixer is missing (" + error + ")");
    MixerLibrary& mixer = *playing->mixer;
    {
        const QuietStandardError quiet;
        playing->subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // The exact format asked for, so the loop can be handed over as it is made.
        playing->audioOpen = playing->subsystem && mixer.openAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 2048, nullptr, 0) == 0;
    }
    if (!playing->subsystem)
        return silent("SDL has no audio (" + sdlError() + ")");
    if (!playing->audioOpen)
        return silent("no audio device (" + sdlError() + ")");
    playing->loop = composeMusicLoop(kSampleRate);
    std::vector<std::int16_t>& samples = playing->loop.samples;
    playing->chunk = mixer.quickLoadRaw(reinterpret_cast<Uint8*>(samples.data()), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (!playing->chunk)
        return silent("the music would not load (" + sdlError() + ")");
    // It starts silent; the frame loop sets its volume from the game.
    mixer.volume(-1, 0);
    playing->channel = mixer.playChannelTimed(-1, playing->chunk, -1, -1);
    if (playing->channel < 0)
        return silent("the music would not play (" + sdlError() + ")");
    mixer.volume(playing->channel, 0);
    return playing;
}

void MusicPlayer::collect()
{
    m_playing = m_starting.get();
    if (!m_playing->silence.empty())
        m_log.tellPlayer("no sound: " + m_playing->silence + "; the game runs silent");
}

void MusicPlayer::follow(const World& world)
{
    if (m_starting.valid() && m_starting.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        collect();
    if (!audible())
        return;
    const int volume = static_cast<int>(std::lround(m_wanted.current(world) * MIX_MAX_VOLUME));
    if (volume != m_volume) {
        m_playing->mixer->volume(m_playing->channel, volume);
        m_volume = volume;
    }
}

}
