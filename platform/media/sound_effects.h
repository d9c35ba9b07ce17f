#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace sidethink {

// The short sounds the game makes, composed by the game itself like its music.
enum class SoundEffect {
    Chime, // a right answer
    Thud,  // a wrong answer: a wrong picture, entry or move
    Coin,  // the points balance moving
    Cheer, // the confetti of a solved level and of the finish
};

std::string_view soundEffectName(SoundEffect effect);

// The sound effects asked for and not yet played. Behaviours add to it at any point
// of a frame; the engine's draw step takes what is there into the frame's output,
// which the host plays over the music and at the music's volume (so muting the
// music mutes them too). What is asked after the draw step goes with the next frame.
class SoundEffectQueue {
public:
    void play(SoundEffect effect) { m_pending.push_back(effect); }
    std::span<const SoundEffect> pending() const { return m_pending; }
    void clear() { m_pending.clear(); }

    // The host says so when it has no sound to play on, so that Settings can tell
    // the player why mute and unmute change nothing they can hear.
    void reportNoSoundDevice() { m_noSoundDevice = true; }
    bool noSoundDevice() const { return m_noSoundDevice; }

private:
    std::vector<SoundEffect> m_pending;
    bool m_noSoundDevice = false;
};

}
