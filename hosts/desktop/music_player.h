#pragma once

#include "hosts/desktop/mixer_library.h"
#include "platform/media/music_loop.h"
#include "platform/media/music_volume.h"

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
// Loading the mixer and composing the loop take tens of milliseconds, so each
// runs on a thread of its own and the music starts once both are done; frames
// go on meanwhile, in silence. The sound device is opened on the frame loop's
// thread in between: the sound libraries' complaints are kept off standard error
// while it opens, which only that thread may do.
class MusicPlayer {
public:
    explicit MusicPlayer(Log& log);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // False while the music is still getting ready, and for good without sound.
    bool audible() const { return m_channel >= 0; }
    // Moves the start along and sets the mixer's volume from the world; call once a frame.
    void follow(const World& world);

private:
    struct Opened {
        std::unique_ptr<MixerLibrary> mixer;
        std::string error;
    };
    void openDevice();
    void play();
    void silent(const std::string& why);

    Log& m_log;
    std::future<Opened> m_opening;
    std::future<MusicLoop> m_composing;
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
