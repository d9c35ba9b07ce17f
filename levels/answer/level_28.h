#pragma once

#include "levels/answer/shake_detection.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

namespace sidethink {

// Level 28: a shake livens up the field, two cows cheer up and more join them with
// a heart; the level passes only through the control the scene binds to `correct`,
// and the cows in love jump for joy while the solved level is held. Every frame that
// holds a shake shows the same picture again.
class shakeDetection_level28 final : public ShakeDetection {
public:
    static constexpr ContentName kTypeName = "shakeDetection_level28";

    static void describe(ClassBuilder<shakeDetection_level28>& d)
    {
        d.field("cow1Before", &shakeDetection_level28::cow1Before).required()
            .field("cow2Before", &shakeDetection_level28::cow2Before).required()
            .field("cow1After", &shakeDetection_level28::cow1After).required()
            .field("cow2After", &shakeDetection_level28::cow2After).required()
            .field("heart", &shakeDetection_level28::heart).required()
            .field("cow1", &shakeDetection_level28::cow1).required()
            .field("cow2", &shakeDetection_level28::cow2).required()
            .field("cow3", &shakeDetection_level28::cow3).required()
            .field("cow4", &shakeDetection_level28::cow4).required();
        d.operation("afterShake", &shakeDetection_level28::afterShake).operation("correct", &shakeDetection_level28::correct);
    }

    ObjectRef cow1Before;
    ObjectRef cow2Before;
    ObjectRef cow1After;
    ObjectRef cow2After;
    ObjectRef heart;
    ObjectRef cow1;
    ObjectRef cow2;
    ObjectRef cow3;
    ObjectRef cow4;

    void afterShake() override;
    void correct();
};

}
