#pragma once

#include "platform/ui/layout_frame.h"

#include <span>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// The order the screen's layers are drawn in, which the hit test walks the other
// way round so that what is drawn last is hit first. The layers are the active
// roots with a canvas and the active canvases inside them that override sorting
// (see Canvas), by sorting order; among equal orders a later one in the tree is
// drawn over an earlier one. Keeping one of these between frames saves allocating.
class CanvasOrder {
public:
    // The layers bottom first, found afresh; valid until the next call.
    std::span<GameObject* const> bottomFirst(const World& world);

    // What a layer starts from: its parent's frame, and what the groups above it
    // give it (a root starts from the screen, with nothing above it).
    struct Start {
        LayoutFrame parentFrame = LayoutFrame::screen();
        float alpha = 1;
        bool blocksRaycasts = true;
    };
    static Start startOf(const GameObject& layer);

private:
    void addLayers(GameObject& object);

    std::vector<GameObject*> m_canvases;
};

}
