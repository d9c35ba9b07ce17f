#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

namespace sidethink {

// The cheer of a screen that comes after a solved puzzle, the between-levels screen
// and the finish: confetti and a cheer as it comes in, and its caption easing into
// place. Only how the screen is drawn and sounds; nothing is written.
class Celebration final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Celebration";

    static void describe(ClassBuilder<Celebration>& d) { d.field("caption", &Celebration::caption).required(); }

    ObjectRef caption;

    void onSceneStart() override;
};

}
