#pragma once

#include "platform/media/music_volume.h"

namespace sidethink {
class Engine;
}

namespace sidethink::web {

// The game's own music loop through Web Audio, and the frame's sound effects over
// it at the music's volume. Browsers let a page make sound only after the player
// has touched it, so it starts on the first tap.
class WebMusic {
public:
    // Composes the loop and the effects at the page's audio rate, hands the effects
    // to the page to keep and starts the loop; once only.
    void start(int sampleRate);
    // Sets the volume from the world and plays the frame's sound effects; call once
    // a frame, after it has run.
    void follow(Engine& engine);

private:
    MusicVolume m_wanted;
    float m_volume = -1;
    bool m_started = false;
};

}
