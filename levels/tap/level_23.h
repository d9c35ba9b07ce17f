#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// Level 23: tap the rain cloud. The scene binds `correct` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level23 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level23";

    static void describe(ClassBuilder<level23>& d)
    {
        d.field("oldCloud", &level23::oldCloud).required()
            .field("newCloud", &level23::newCloud).required()
            .field("girlBefore", &level23::girlBefore).required()
            .field("girlAfter", &level23::girlAfter).required();
        d.operation("correct", &level23::correct);
    }
    ObjectRef oldCloud;
    ObjectRef newCloud;
    ObjectRef girlBefore;
    ObjectRef girlAfter;
    void correct();
};

}
