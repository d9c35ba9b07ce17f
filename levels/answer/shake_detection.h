#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/core/vector.h"

namespace sidethink {

// What the shake levels share: every frame the accelerometer reading goes through a
// slow low-pass filter, and a reading at least 2 g away from that slowly following
// average is a shake. All of it is single precision, so the edge falls where the
// sums put it: a 2 g jump in one frame leaves 2 g × 59/60 after the filter's step
// and is no shake; a 2.05 g jump is. There is no memory of an earlier shake: every
// frame that holds one reacts again.
class ShakeDetection : public Behaviour {
public:
    void onSceneStart() override;
    void onFrame() override;

    // The filter set-up, from the reading the phone gives as the level opens.
    void begin(Vec3 reading);
    // One frame's filter step with this reading; answers whether it is a shake.
    bool sense(Vec3 reading);

    virtual void afterShake() = 0;

private:
    float m_accelerometerUpdateInterval = 1.0f / 60.0f;
    float m_lowPassKernelWidthInSeconds = 1.0f;
    // Compared with squared lengths, so squared at set-up.
    float m_shakeDetectionThreshold = 2.0f;
    float m_lowPassFilterFactor = 0;
    Vec3 m_lowPassValue;
};

}
