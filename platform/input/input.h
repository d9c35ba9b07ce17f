#pragma once

#include "platform/core/vector.h"
#include "platform/input/shake_gesture.h"

#include <optional>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sidethink {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// A finger on the screen, as the game reads it during a frame.
struct Touch {
    std::int32_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; // logical screen pixels
};

// A raw pointer event from the host: the mouse, or a finger. A cancel is a press
// that was lost (the window lost focus): it ends the press with no click and no drop.
struct PointerInput {
    enum class Kind { Press, Move, Release, Cancel };
    Kind kind;
    Vec2 position; // not used by a cancel, which happened nowhere in particular
    std::int32_t pointerId = 0;
};

// What the host feeds in: pointer events, finger states and the accelerometer.
// Events are queued and copied when the host sends them; the frame loop takes them
// at its input step, so nothing the host does lands in the middle of a frame.
class Input {
public:
    // Host side. A contact with the screen, a finger or the held mouse, is seen
    // both as pointer events (for hit-testing) and as touch `id` (for code that reads
    // fingers). Hosts feed every contact through these, so that a scripted tap and a
    // click in the window reach a level alike.
    void contactDown(std::int32_t id, Vec2 position);
    void contactMove(std::int32_t id, Vec2 position);
    void contactUp(std::int32_t id, Vec2 position);
    void contactCancel(std::int32_t id);

    // The two views one at a time, for tests of each.
    void queuePointer(PointerInput event) { m_pointerQueue.push_back(event); }
    void touchDown(std::int32_t id, Vec2 position);
    void touchMove(std::int32_t id, Vec2 position);
    void touchUp(std::int32_t id);
    void touchCancel(std::int32_t id);
    // In units of standard gravity, device axes; a phone lying face up reads (0, 0, -1).
    void setAcceleration(Vec3 acceleration) { m_acceleration = acceleration; }
    // A shake made for the player who cannot shake the device (a key, a screen
    // reader's action): from the next frame on the accelerometer reads the swing a
    // shaken phone gives for a few frames, over whatever the host feeds in.
    void queueShake() { m_shakeQueued = true; }
    // A host without an accelerometer says how a shake is made on it instead, in
    // words for the player ("press S"); empty where the device itself is shaken.
    void setShakeStandIn(std::string howToShake) { m_shakeStandIn = std::move(howToShake); }

    // Game side.
    const std::vector<Touch>& touches() const { return m_touches; }
    std::size_t touchCount() const { return m_touches.size(); }
    // Reading it tells the frame that the scene listens for a shake.
    Vec3 acceleration() const
    {
        m_accelerationRead = true;
        return m_shakeReading.value_or(m_acceleration);
    }
    // Whether anything read the accelerometer since this frame's input step: a
    // scene that listens for a shake reads it every frame.
    bool accelerationReadThisFrame() const { return m_accelerationRead; }
    Vec2 pointerPosition() const { return m_pointerPosition; }
    const std::string& shakeStandIn() const { return m_shakeStandIn; }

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
    bool m_shakeQueued = false;
    ShakeGesture m_shake;
    std::optional<Vec3> m_shakeReading;
    mutable bool m_accelerationRead = false;
    Vec2 m_pointerPosition;
    std::string m_shakeStandIn;
};

}
