#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

// Level 29: tap the Sun. The scene binds `correct` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level29 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level29";

    static void describe(ClassBuilder<level29>& d) { d.operation("correct", &level29::correct); }
    void correct();
};

}
