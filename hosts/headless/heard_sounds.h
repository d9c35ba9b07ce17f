#pragma once

#include "platform/media/music_volume.h"
#include "platform/media/sounds_to_play.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {
class Engine;
}

namespace sidethink::headless {

// What a window would have played of the sound effects, frame after frame, by the
// same rule (each once a frame, at the music's volume, nothing while it is muted),
// kept in order for `expect sound`.
class HeardSounds {
public:
    // Call after each frame, while that frame's effects are still asked for.
    void follow(Engine& engine);
    const std::vector<SoundToPlay>& heard() const { return m_heard; }

private:
    MusicVolume m_musicVolume;
    std::vector<SoundToPlay> m_heard;
};

// The effect a script names by soundEffectName ("chime", "thud", ...).
std::optional<SoundEffect> soundEffectNamed(std::string_view name);
// Every such name, for messages: "chime, thud, coin or cheer".
std::string everySoundEffectName();

}
