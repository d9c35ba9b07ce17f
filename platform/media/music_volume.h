#pragma once

#include "platform/scene/component.h"

#include <cstddef>
#include <cstdint>

namespace sidethink {

class SoundSource;
class World;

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

}
