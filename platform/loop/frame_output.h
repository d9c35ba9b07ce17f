#pragma once

#include "platform/access/access_reader.h"
#include "platform/access/access_view.h"
#include "platform/media/sounds_to_play.h"
#include "platform/ui/draw_list.h"

#include <span>

namespace sidethink {

// What one frame hands its host, made once at the frame's draw step: every host
// draws these commands, plays these sounds and sets the music to this volume, and
// none of them looks at the world for it. So the window, the browser, a saved
// picture and the headless `print screen` show the same thing at every moment.
struct FrameOutput {
    // What the screen shows, bottom first. The texts they point at belong to the
    // world's objects and the effects: valid through the renderer's call, and after
    // the frame for as long as nothing changes them.
    std::span<const DrawCommand> commands;
    // Whether something passing is on the move (an effect, a held picture), so a
    // host that leaves a frame with the same commands as the last one undrawn
    // draws this one still.
    bool moving = false;
    // The sound effects to start now, each once, at its own volume; empty while the
    // music is muted. Valid until the next frame.
    std::span<const SoundToPlay> sounds;
    // How loud the music plays, from 0 to 1.
    float musicVolume = 1;
    // The same screen in words: its controls in reading order, its question, hint
    // and points, and what changed this frame. The engine's; valid until the next
    // frame. Made from the first frame a host reads it on (see AccessReader).
    AccessReader access;
};

}
