#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

namespace sidethink {

// Keeps the real cat of level 24 walking to the right, at the same pace whatever
// the frame rate, until it has left the picture and the scene is left. The level
// itself is answered on the keypad.
class level24 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level24";

    static void describe(ClassBuilder<level24>& d) { d.field("cat", &level24::cat).required(); }

    // World units a second.
    static constexpr float kWalkSpeed = 300;

    ObjectRef cat;

    void onFrame() override;
};

}
