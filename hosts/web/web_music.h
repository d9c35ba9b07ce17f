#pragma once

#include "platform/media/music_volume.h"

namespace sidethink {
class World;
}

namespace sidethink::web {

// The game's own music loop through Web Audio. Browsers let a page make sound only
// after the player has touched it, so it starts on the first tap.
class WebMusic {
public:
    // Composes the loop at the page's audio rate and starts it; once only.
    void start(int sampleRate);
    // Sets the volume from the world; call once a frame.
    void follow(const World& world);

private:
    MusicVolume m_wanted;
    float m_volume = -1;
    bool m_started = false;
};

}
