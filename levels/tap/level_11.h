#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

// Level 11: tap the 9. The scene binds `correct` to a button on it; the tap shows
// the solved picture and completes the level.
namespace sidethink {

class level11 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level11";

    static void describe(ClassBuilder<level11>& d) { d.operation("correct", &level11::correct); }
    void correct();
};

}
