#pragma once

#include "platform/feel/effects.h"
#include "platform/input/input.h"
#include "platform/input/pointer_handlers.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/canvas_order.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// Turns raw pointer events into what the UI objects receive. The pointer is
// captured from press to release: the press decides which button may be clicked
// and which object is dragged, wherever the finger goes afterwards. A drag begins
// once the finger has moved a few pixels; on release the object under the finger
// receives the drop, then the dragged object hears the drag end. A cancelled
// press (the host lost the pointer) clicks nothing and drops nothing.
//
// The second tap of a quick double tap is not a choice: a press that comes within
// kDoubleTapSeconds of the last release, near where it was let go, is ignored when
// a scene came in between. Otherwise a double tap on a button that opens a scene
// presses whatever the new scene has under the finger before the player has seen it.
//
// A press that reaches nothing shows a small ripple where it went down, so the
// player sees the tap was heard: nothing was hit, or what was hit (a backdrop that
// catches taps, a disabled button) has no button, drag or press handler above it.
class PointerRouter {
public:
    // Logical pixels the finger must move before a press becomes a drag.
    static constexpr float kDragThreshold = 10;
    // A double tap's second press comes within about a third of a second of the
    // first release (phones wait 0.3 s to tell a double tap from two taps) and
    // lands within a few pixels of it; a player who means to tap the new scene
    // looks at it first.
    static constexpr double kDoubleTapSeconds = 0.3;
    static constexpr float kDoubleTapDistance = 60;

    // `now` is game time, in seconds; the ripples of presses on nothing go to `effects`.
    void deliver(World& world, Input& input, double now, Effects& effects);
    // Told by the frame loop whenever a new scene has come in.
    void sceneChanged()
    {
        m_sceneChangedSinceRelease = true;
        m_lastContactInScene.reset();
    }
    // Where a finger last pressed, moved or let go since the scene came in; nothing
    // while the scene has not been touched.
    std::optional<Vec2> lastContactInScene() const { return m_lastContactInScene; }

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

    void press(World& world, const PointerInput& event, Effects& effects);
    void move(const PointerInput& event);
    void release(World& world, const PointerInput& event);
    void cancel(const PointerInput& event);
    Capture* capture(std::int32_t pointerId);
    // Ends the capture of a pointer that lets go, and hands it over.
    std::optional<Capture> takeCapture(std::int32_t pointerId);
    PointerEvent eventFor(const Capture& capture, Vec2 position, Vec2 delta) const;

    bool isBouncedTap(const PointerInput& event, GameObject* hit) const;
    void noteRelease(Vec2 position);

    std::vector<Capture> m_captures;
    CanvasOrder m_canvasOrder;
    double m_now = 0;
    std::optional<double> m_lastReleaseTime;
    Vec2 m_lastReleasePosition;
    std::optional<Vec2> m_lastContactInScene;
    bool m_sceneChangedSinceRelease = false;
};

}
