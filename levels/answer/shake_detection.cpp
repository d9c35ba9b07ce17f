#include "levels/answer/shake_detection.h"

#include "platform/loop/engine.h"

#include <algorithm>

namespace sidethink {

void ShakeDetection::begin(Vec3 reading)
{
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    lowPassValue = reading;
}

bool ShakeDetection::sense(Vec3 reading)
{
    const float f = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    lowPassValue = lowPassValue + (reading - lowPassValue) * f;
    const Vec3 delta = reading - lowPassValue;
    return delta.squaredLength() >= shakeDetectionThreshold;
}

void ShakeDetection::onSceneStart() { begin(engine().input().acceleration()); }

void ShakeDetection::onFrame()
{
    if (sense(engine().input().acceleration()))
        afterShake();
}

}
