#include "platform/input/shake_gesture.h"

#include <cmath>

namespace sidethink {

Vec3 ShakeGesture::nextReading()
{
    if (m_framesLeft <= 0)
        return kRest;
    --m_framesLeft;
    const float side = (m_framesLeft % 2 == 0) ? kSwing : -kSwing;
    return { side, 0.5f, -1 };
}

bool FlickDetector::feed(double seconds, Vec2 position)
{
    if (!m_started) {
        m_started = true;
        m_x = { position.x, seconds, position.x, seconds, 0, {} };
        m_y = { position.y, seconds, position.y, seconds, 0, {} };
        return false;
    }
    const bool x = feedAxis(m_x, seconds, position.x);
    const bool y = feedAxis(m_y, seconds, position.y);
    if (!x && !y)
        return false;
    // One flick, one shake: start counting afresh.
    m_x.reversals.clear();
    m_y.reversals.clear();
    return true;
}

// Follows the furthest point of the current leg; once the pointer comes back far
// enough from it, the leg is over, and it counts if it was long and quick.
bool FlickDetector::feedAxis(Axis& axis, double seconds, float value)
{
    while (!axis.reversals.empty() && seconds - axis.reversals.front() > kWindowSeconds)
        axis.reversals.pop_front();

    const float fromExtreme = value - axis.extreme;
    if (axis.direction == 0) {
        if (std::abs(fromExtreme) > 1) {
            axis.direction = fromExtreme > 0 ? 1 : -1;
            axis.legStart = axis.extreme;
            axis.legStartTime = axis.extremeTime;
        }
        axis.extreme = value;
        axis.extremeTime = seconds;
        return false;
    }
    if (fromExtreme * static_cast<float>(axis.direction) >= 0) {
        axis.extreme = value;
        axis.extremeTime = seconds;
        return false;
    }
    if (std::abs(fromExtreme) < kMinLeg / 4)
        return false; // a wobble, not a turn

    const float leg = std::abs(axis.extreme - axis.legStart);
    const double legTime = axis.extremeTime - axis.legStartTime;
    const bool quick = leg >= kMinLeg && legTime > 0 && leg / legTime >= kMinSpeed;
    if (quick)
        axis.reversals.push_back(axis.extremeTime);
    else
        axis.reversals.clear();
    axis.direction = -axis.direction;
    axis.legStart = axis.extreme;
    axis.legStartTime = axis.extremeTime;
    axis.extreme = value;
    axis.extremeTime = seconds;
    return static_cast<int>(axis.reversals.size()) >= kReversals;
}

}
