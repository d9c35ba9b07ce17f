#pragma once

#include "platform/core/vector.h"

#include <cstdint>
#include <vector>

namespace sidethink {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// A finger on the screen, as the game reads it during a frame.
struct Touch {
    std::int32_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; // logical screen pixels
};

// A raw pointer event from the host: the mouse, or a finger.
struct PointerInput {
    enum class Kind { Press, Move, Release };
    Kind kind;
    Vec2 position;
    std::int32_t pointerId = 0;
};

// What the host feeds in: pointer events, finger states and the accelerometer.
// Events are queued and copied when the host sends them; the frame loop takes them
// at its input step, so nothing the host does lands in the middle of a frame.
class Input {
public:
    // Host side.
    void queuePointer(PointerInput event) { m_pointerQueue.push_back(event); }
    void touchDown(std::int32_t id, Vec2 position);
    void touchMove(std::int32_t id, Vec2 position);
    void touchUp(std::int32_t id);
    void touchCancel(std::int32_t id);
    // In units of standard gravity, device axes; a phone lying face up reads (0, 0, -1).
    void setAcceleration(Vec3 acceleration) { m_acceleration = acceleration; }

    // Game side.
    const std::vector<Touch>& touches() const { return m_touches; }
    std::size_t touchCount() const { return m_touches.size(); }
    Vec3 acceleration() const { return m_acceleration; }
    Vec2 pointerPosition() const { return m_pointerPosition; }

    // Frame loop side: advances the finger phases and hands over the pointer events.
    void beginFrame();
    std::vector<PointerInput>& pointerEvents() { return m_pointerFrame; }
    void setPointerPosition(Vec2 position) { m_pointerPosition = position; }

private:
    struct TouchChange {
        enum class Kind { Down, Move, Up, Cancel };
        Kind kind;
        std::int32_t id;
        Vec2 position;
    };

    std::vector<PointerInput> m_pointerQueue;
    std::vector<PointerInput> m_pointerFrame;
    std::vector<TouchChange> m_touchQueue;
    std::vector<Touch> m_touches;
    Vec3 m_acceleration { 0, 0, -1 };
    Vec2 m_pointerPosition;
};

}
