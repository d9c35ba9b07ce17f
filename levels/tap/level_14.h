#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// Level 14: tap the lamps' plug. The scene binds `correct` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level14 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level14";

    static void describe(ClassBuilder<level14>& d)
    {
        d.field("light1", &level14::light1).required()
            .field("light2", &level14::light2).required()
            .field("light3", &level14::light3).required()
            .field("kettle", &level14::kettle).required();
        d.operation("correct", &level14::correct);
    }
    ObjectRef light1;
    ObjectRef light2;
    ObjectRef light3;
    ObjectRef kettle;
    void correct();
};

}
