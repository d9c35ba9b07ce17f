/*
 * Turns the effects asked for into a list without repeats, in which every entry carries the same
 * volume.
 */
#include "platform/media/sounds_to_play.h"

#include <algorithm>

namespace sidethink {

std::vector<SoundToPlay> soundsToPlay(std::span<const SoundEffect> asked, float musicVolume, float effectsVolume)
{
    // Each factor is clamped before multiplying: 1.5 and 0.5 give 0.5, not 0.75.
    const float volume = std::clamp(musicVolume, 0.0f, 1.0f) * std::clamp(effectsVolume, 0.0f, 1.0f);
    std::vector<SoundToPlay> playing;
    if (volume <= 0)
        return playing;
    for (SoundEffect effect : asked)
        if (std::none_of(playing.begin(), playing.end(), [&](const SoundToPlay& sound) { return sound.effect == effect; }))
            playing.push_back({ effect, volume });
    return playing;
}

}
