#pragma once

#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"

#include <cstdint>

namespace sidethink {

// What a behaviour learns of a pointer event on its object.
struct PointerEvent {
    Vec2 position;       // logical screen pixels, now
    Vec2 delta;          // movement since the previous drag event (or since the press, for the first)
    Vec2 pressPosition;  // where the pointer went down
    ObjectRef pointerDrag;  // the object being dragged, if any
    ObjectRef pointerPress; // the object the pointer went down on
    std::int32_t pointerId = 0;
};

// A behaviour takes pointer events by deriving from these as well as from Behaviour.
// An event goes to the first object, from the one hit up through its ancestors,
// that has a handler for it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent&) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDragBegin(const PointerEvent&) { }
    virtual void onDragMove(const PointerEvent&) { }
    // Also when the press is lost (the window lost focus); then no drop came first.
    virtual void onDragEnd(const PointerEvent&) { }
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    // event.pointerDrag names the dragged object, or nothing.
    virtual void onDrop(const PointerEvent& event) = 0;
};

}
