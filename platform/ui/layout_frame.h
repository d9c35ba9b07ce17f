#pragma once

#include "platform/core/vector.h"

namespace sidethink {

class GameObject;

// Where an object sits on the screen, worked out from its parent's frame in one
// step, so walks over the UI tree (drawing, hit-testing) cost the same at any depth.
struct LayoutFrame {
    Vec2 origin;              // the object's position on the screen (its pivot)
    float scale = 1;          // screen pixels per unit of the object's children
    Vec2 size;                // the rectangle children are laid out in, in the object's units
    Vec2 pivot { 0.5f, 0.5f };
    Rect rect;                // the object's rectangle on the screen
    bool hasRect = false;     // plain objects have no rectangle

    // The screen itself, parent of every top-level object.
    static LayoutFrame screen() { return { {}, 1, kScreenSize, {}, { {}, kScreenSize }, true }; }
};

LayoutFrame childFrame(const LayoutFrame& parent, const GameObject& object);

// The frame of any object, worked out from the top of the hierarchy.
LayoutFrame frameOf(const GameObject& object);

}
