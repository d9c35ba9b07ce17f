#include "levels/answer/shake_detection.h"

#include "platform/loop/engine.h"

#include <algorithm>

namespace sidethink {

void ShakeDetection::begin(Vec3 reading)
{
    m_shakeDetectionThreshold *= m_shakeDetectionThreshold;
    m_lowPassFilterFactor = m_accelerometerUpdateInterval / m_lowPassKernelWidthInSeconds;
    m_lowPassValue = reading;
}

bool ShakeDetection::sense(Vec3 reading)
{
    const float f = std::clamp(m_lowPassFilterFactor, 0.0f, 1.0f);
    m_lowPassValue = m_lowPassValue + (reading - m_lowPassValue) * f;
    const Vec3 delta = reading - m_lowPassValue;
    return delta.squaredLength() >= m_shakeDetectionThreshold;
}

void ShakeDetection::onSceneStart() { begin(engine().input().acceleration()); }

void ShakeDetection::onFrame()
{
    if (sense(engine().input().acceleration()))
        afterShake();
}

}
