#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// Level 22: tap the carrot. The scene binds `correct` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level22 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level22";

    static void describe(ClassBuilder<level22>& d) { d.field("circle", &level22::circle).required().operation("correct", &level22::correct); }
    ObjectRef circle;
    void correct();
};

}
