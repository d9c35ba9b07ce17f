#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"

namespace sidethink {

// Marks a button as the way out of the box or screen it is on ("Got it", "No
// thanks", "Back to the level", an advert's close): Escape presses the topmost one
// that a tap reaches before it quits the game.
class WayOut final : public BuiltinComponent<WayOut> {
public:
    static constexpr std::string_view kTypeName = "WayOut";
    static void describe(ClassBuilder<WayOut>&) { }
};

}
