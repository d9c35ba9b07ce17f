#pragma once

#include "hosts/desktop/mixer_library.h"
#include "hosts/desktop/music_loop.h"

#include <memory>

namespace sidethink {
class Log;
class World;
}

namespace sidethink::desktop {

// How loud the game wants its music: the volume of the sound source kept across
// scene loads (the game's music player; 0 while it is switched off); until there is
// one, the scene's own sound source, and full volume when the scene has none.
float musicVolume(const World& world);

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
    MusicLoop m_loop;
    Mix_Chunk* m_chunk = nullptr;
    int m_channel = -1;
    int m_volume = -1;
    bool m_audioOpen = false;
    bool m_subsystem = false;
};

}
