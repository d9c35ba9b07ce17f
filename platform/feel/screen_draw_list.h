#pragma once

#include "platform/feel/effect_looks.h"
#include "platform/feel/effects.h"
#include "platform/ui/draw_list.h"

#include <span>
#include <utility>
#include <vector>

namespace sidethink {

class World;

// Everything a host draws in a frame, bottom first: the scene as the effects show
// it (wobbling, easing in, counting), the last picture of the scene before held or
// fading out over it as one layer, with the effects started on that screen inside
// it, then the bursts, ripples, rising texts and confetti of this screen on top
// (those that wait behind a held picture not yet). The engine makes it once a frame
// for its output; every host turns these commands into pixels and none decides
// what goes where. Kept between frames, it reuses its storage.
class ScreenDrawList {
public:
    // Valid until the world or the effects next change.
    std::span<const DrawCommand> build(const World& world, const Effects& effects);
    // Lays these over everything the last build listed (the keyboard's focus ring)
    // and returns the whole list, valid as the build's was.
    std::span<const DrawCommand> putOver(std::span<const DrawCommand> over);
    // Labels set larger, as the player asked (see DrawList::setTextScale).
    void setTextScale(float scale) { m_list.setTextScale(scale); }
    void keepClear(std::vector<Rect> places) { m_list.keepClear(std::move(places)); }

private:
    EffectLooks m_looks;
    DrawList m_list;
};

}
