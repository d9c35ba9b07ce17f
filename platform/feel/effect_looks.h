#pragma once

#include "platform/feel/effects.h"
#include "platform/ui/draw_list.h"

#include <array>
#include <span>
#include <vector>

namespace sidethink {

// How the effects on objects show them this frame: a wobbling picture drawn aside,
// a caption easing in, a label running to its number. The objects are never
// touched; the looks are handed to the draw list. Kept between frames, it reuses
// its storage.
class EffectLooks {
public:
    // Valid until the next call; the numbers shown point into this.
    std::span<const ObjectLook> gather(const Effects& effects);

private:
    std::vector<ObjectLook> m_looks;
    std::vector<std::array<char, 24>> m_numbers;
};

}
