#pragma once

#include "platform/input/input.h"
#include "platform/input/pointer_handlers.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/canvas_order.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sidethink {

class World;

// Turns raw pointer events into what the UI objects receive. The pointer is
// captured from press to release: the press decides which button may be clicked
// and which object is dragged, wherever the finger goes afterwards. A drag begins
// once the finger has moved a few pixels; on release the object under the finger
// receives the drop, then the dragged object hears the drag end. A cancelled
// press (the host lost the pointer) clicks nothing and drops nothing.
class PointerRouter {
public:
    // Logical pixels the finger must move before a press becomes a drag.
    static constexpr float kDragThreshold = 10;

    void deliver(World& world, Input& input);

    bool isDragging(std::int32_t pointerId = 0) const;
    // The object a captured pointer went down on (tests, debugging).
    ObjectRef pressedObject(std::int32_t pointerId = 0) const;

private:
    struct Capture {
        std::int32_t pointerId = 0;
        ObjectRef pressed;   // what the press hit
        ObjectRef button;    // the button the press would click
        ObjectRef dragged;   // the object with a drag handler the press found
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };

    void press(World& world, const PointerInput& event);
    void move(const PointerInput& event);
    void release(World& world, const PointerInput& event);
    void cancel(const PointerInput& event);
    Capture* capture(std::int32_t pointerId);
    // Ends the capture of a pointer that lets go, and hands it over.
    std::optional<Capture> takeCapture(std::int32_t pointerId);
    PointerEvent eventFor(const Capture& capture, Vec2 position, Vec2 delta) const;

    std::vector<Capture> m_captures;
    CanvasOrder m_canvasOrder;
};

}
