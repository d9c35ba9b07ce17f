#pragma once

#include "hosts/desktop/sound/sound_device.h"
#include "platform/core/one_shot_work.h"
#include "platform/media/sound_mixer.h"

#include <memory>
#include <string>

namespace sidethink {
class Engine;
class Log;
}

namespace sidethink::desktop {

// Plays the game's own music loop through SDL's sound device, and the frame's sound
// effects over it at the music's volume. Without a sound device the game runs
// silent, after one log line saying so.
//
// The music's score and the effects are composed on a thread of their own, and the
// device opens once they are there; frames go on meanwhile, in silence. The device
// is opened on the frame loop's thread: the sound libraries' complaints are kept
// off standard error while it opens, which only that thread may do.
class MusicPlayer {
public:
    explicit MusicPlayer(Log& log);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // False while the music is still getting ready, and for good without sound.
    bool audible() const { return m_device != nullptr; }
    // Moves the start along, sets the music's volume and plays the sound effects as
    // the engine's last frame output says, and tells the engine when there is no
    // sound device; call once a frame, after it has run.
    void follow(Engine& engine);

private:
    void openDevice();
    void silent(const std::string& why);

    Log& m_log;
    OneShotWork<std::unique_ptr<SoundMixer>> m_composing;
    // Gone before SDL's audio is stopped.
    std::unique_ptr<SoundDevice> m_device;
    float m_volume = 0;
    bool m_subsystem = false;
    bool m_silent = false;
};

}
