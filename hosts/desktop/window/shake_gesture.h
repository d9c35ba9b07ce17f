#pragma once

#include "platform/core/vector.h"

#include <deque>

namespace sidethink::desktop {

// A desktop has no accelerometer to shake, so the host fakes one: for a few frames
// the reading swings hard from side to side, well over 2 g off rest, then settles
// back to a phone lying face up.
class ShakeGesture {
public:
    static constexpr Vec3 kRest { 0, 0, -1 };
    static constexpr float kSwing = 3.5f; // g, sideways
    static constexpr int kFrames = 8;

    void start() { m_framesLeft = kFrames; }
    bool shaking() const { return m_framesLeft > 0; }
    // The reading for the next frame; call once a frame.
    Vec3 nextReading();

private:
    int m_framesLeft = 0;
};

// Spots a fast back-and-forth flick of the mouse: the pointer reverses direction
// along one axis at least twice within half a second, each leg long and quick.
// An ordinary drag, however fast, goes one way and never reads as a shake.
class FlickDetector {
public:
    static constexpr double kWindowSeconds = 0.5;
    static constexpr float kMinLeg = 120;       // logical pixels
    static constexpr float kMinSpeed = 1500;    // logical pixels a second, over a leg
    static constexpr int kReversals = 2;

    // Feeds a pointer position (logical pixels) at a time in seconds; answers true
    // on the sample that completes a flick.
    bool feed(double seconds, Vec2 position);

private:
    struct Axis {
        float legStart = 0;
        double legStartTime = 0;
        float extreme = 0;
        double extremeTime = 0;
        int direction = 0; // -1, 0 or +1
        std::deque<double> reversals;
    };

    bool feedAxis(Axis& axis, double seconds, float value);

    Axis m_x;
    Axis m_y;
    bool m_started = false;
};

}
