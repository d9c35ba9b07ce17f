#pragma once

#include "hosts/desktop/mixer_library.h"
#include "platform/media/music_loop.h"
#include "platform/media/music_volume.h"

#include <memory>

namespace sidethink {
class Log;
class World;
}

namespace sidethink::desktop {

// Plays the game's own music loop through SDL_mixer. Without an audio device the
// game runs silent, after one log line saying so.
class MusicPlayer {
public:
    explicit MusicPlayer(Log& log);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    bool audible() const { return m_channel >= 0; }
    // Sets the mixer's volume from the world; call once a frame.
    void follow(const World& world);

private:
    std::unique_ptr<MixerLibrary> m_mixer;
    MusicVolume m_wanted;
    MusicLoop m_loop;
    Mix_Chunk* m_chunk = nullptr;
    int m_channel = -1;
    int m_volume = -1;
    bool m_audioOpen = false;
    bool m_subsystem = false;
};

}
