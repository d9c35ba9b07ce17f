#pragma once

#include "hosts/desktop/sound/effect_channels.h"
#include "hosts/desktop/sound/mixer_library.h"
#include "platform/core/one_shot_work.h"
#include "platform/media/music_loop.h"

#include <memory>
#include <optional>
#include <string>

namespace sidethink {
class Engine;
class Log;
}

namespace sidethink::desktop {

// Plays the game's own music loop through SDL_mixer, and the frame's sound effects
// over it at the music's volume. Without an audio device the game runs silent,
// after one log line saying so.
//
// Loading the mixer and composing the loop take tens of milliseconds, so each
// runs on a thread of its own and the music starts once both are done; frames
// go on meanwhile, in silence. The effects are composed on a thread too and play
// once they are there, with the music. The sound device is opened on the frame loop's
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
    // Moves the start along, sets the mixer's volume and plays the sound effects as
    // the engine's last frame output says, and tells the engine when there is no
    // sound device; call once a frame, after it has run.
    void follow(Engine& engine);

private:
    struct Opened {
        std::unique_ptr<MixerLibrary> mixer;
        std::string error;
    };
    void openDevice();
    void play();
    void loadEffects();
    void silent(const std::string& why);

    Log& m_log;
    OneShotWork<Opened> m_opening;
    OneShotWork<MusicLoop> m_composing;
    OneShotWork<EffectSamples> m_composingEffects;
    std::unique_ptr<MixerLibrary> m_mixer;
    MusicLoop m_loop;
    Mix_Chunk* m_chunk = nullptr;
    // Made after the music plays and gone before the mixer closes.
    std::optional<EffectChannels> m_effects;
    int m_channel = -1;
    int m_volume = -1;
    bool m_audioOpen = false;
    bool m_subsystem = false;
    bool m_silent = false;
};

}
