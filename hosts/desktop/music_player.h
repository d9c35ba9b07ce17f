#pragma once

#include "hosts/desktop/mixer_library.h"
#include "hosts/desktop/music_loop.h"
#include "hosts/desktop/music_volume.h"

#include <future>
#include <memory>
#include <string>

namespace sidethink {
class Log;
class World;
}

namespace sidethink::desktop {

// Plays the game's own music loop through SDL_mixer. Without an audio device the
// game runs silent, after one log line saying so.
//
// Opening the mixer and the sound device and composing the loop take tens of
// milliseconds, so they run on a thread of their own and the music starts when
// they are done; until then frames go on as usual, in silence.
class MusicPlayer {
public:
    explicit MusicPlayer(Log& log);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // False while the music is still getting ready, and for good without sound.
    bool audible() const { return m_playing && m_playing->channel >= 0; }
    // Sets the mixer's volume from the world, once the music plays; call once a frame.
    void follow(const World& world);

private:
    // The sound as the starting thread leaves it; only the frame loop's thread
    // touches it after that.
    struct Playing {
        std::unique_ptr<MixerLibrary> mixer;
        MusicLoop loop;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        bool audioOpen = false;
        bool subsystem = false;
        // Why the game runs silent; empty when the music plays.
        std::string silence;

        ~Playing();
    };
    static std::unique_ptr<Playing> start();
    void collect();

    Log& m_log;
    std::future<std::unique_ptr<Playing>> m_starting;
    std::unique_ptr<Playing> m_playing;
    MusicVolume m_wanted;
    int m_volume = -1;
};

}
