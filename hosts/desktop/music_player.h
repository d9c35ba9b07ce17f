#pragma once

#include "hosts/desktop/mixer_library.h"
#include "hosts/desktop/music_loop.h"
#include "platform/scene/component.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sidethink {
class Log;
class SoundSource;
class World;
}

namespace sidethink::desktop {

// How loud the game wants its music: the volume of the sound source kept across
// scene loads (the game's music player; 0 while it is switched off); until there is
// one, the scene's own sound source, and full volume when the scene has none.
// Finding that source walks every tree, so which one it is stays known until the
// world's shape changes; its volume is read afresh on every call.
class MusicVolume {
public:
    float current(const World& world);

private:
    enum class Source { None, InScene, Kept, KeptButSwitchedOff };

    void find(const World& world);

    Source m_source = Source::None;
    ComponentRef<SoundSource> m_found;
    bool m_searched = false;
    std::uint64_t m_structureVersion = 0;
    // Keeping a root across scene loads leaves the world's shape as it was, so the
    // number of kept roots is part of what the search depends on.
    std::size_t m_keptRoots = 0;
};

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
