#pragma once

#include "platform/loop/frame_output.h"
#include "platform/media/sounds_to_play.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink::headless {

// The sound effects the frames handed out to be played, the same that a window
// plays, kept in order for `expect sound`.
class HeardSounds {
public:
    void follow(const FrameOutput& frame) { m_heard.insert(m_heard.end(), frame.sounds.begin(), frame.sounds.end()); }
    const std::vector<SoundToPlay>& heard() const { return m_heard; }

private:
    std::vector<SoundToPlay> m_heard;
};

// The effect a script names by soundEffectName ("chime", "thud", ...).
std::optional<SoundEffect> soundEffectNamed(std::string_view name);
// Every such name, for messages: "chime, thud, coin or cheer".
std::string everySoundEffectName();

}
