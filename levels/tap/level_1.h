#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// Level 1: tap the ant. The scene binds `tickFnc` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level_1_Tick final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level_1_Tick";

    static void describe(ClassBuilder<level_1_Tick>& d) { d.field("tick", &level_1_Tick::tick).required().operation("tickFnc", &level_1_Tick::tickFnc); }
    ObjectRef tick;
    void tickFnc();
};

}
