#pragma once

#include <span>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// The order the screen's layers are drawn in, which the hit test walks the other
// way round so that what is drawn last is hit first. The layers are the active
// roots with a canvas, by sorting order; among equal orders a later root is drawn
// over an earlier one. Keeping one of these between frames saves allocating.
class CanvasOrder {
public:
    // The canvas roots bottom first, found afresh; valid until the next call.
    std::span<GameObject* const> bottomFirst(const World& world);

private:
    std::vector<GameObject*> m_canvases;
};

}
