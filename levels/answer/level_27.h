#pragma once

#include "levels/answer/shake_detection.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

namespace sidethink {

// Level 27: dice are thrown by shaking the phone. A shake turns both dice to their
// shaken faces and passes the level in the same frame.
class shakeDetection_level27 final : public ShakeDetection {
public:
    static constexpr ContentName kTypeName = "shakeDetection_level27";

    static void describe(ClassBuilder<shakeDetection_level27>& d)
    {
        d.field("dice1Before", &shakeDetection_level27::dice1Before).required()
            .field("dice2Before", &shakeDetection_level27::dice2Before).required()
            .field("dice1After", &shakeDetection_level27::dice1After).required()
            .field("dice2After", &shakeDetection_level27::dice2After).required();
        d.operation("afterShake", &shakeDetection_level27::afterShake);
    }

    ObjectRef dice1Before;
    ObjectRef dice2Before;
    ObjectRef dice1After;
    ObjectRef dice2After;

    void afterShake() override;
};

}
