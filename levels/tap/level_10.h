#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

// Level 10: tap the clock. The scene binds `correct` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level10 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level10";

    static void describe(ClassBuilder<level10>& d) { d.operation("correct", &level10::correct); }
    void correct();
};

}
