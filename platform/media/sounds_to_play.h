#pragma once

#include "platform/media/sound_effects.h"

#include <span>
#include <vector>

namespace sidethink {

struct SoundToPlay {
    SoundEffect effect = SoundEffect::Chime;
    float volume = 0; // 0 to 1, over the music

    bool operator==(const SoundToPlay&) const = default;
};

// What a host plays of a frame's sound effects: each effect once however often it
// was asked for, in the order first asked, at the music's volume times the effects'
// own share of it (`feel.sounds.volume`); nothing at all while that comes to
// silence, so muting the music mutes them too.
std::vector<SoundToPlay> soundsToPlay(std::span<const SoundEffect> asked, float musicVolume, float effectsVolume);

}
