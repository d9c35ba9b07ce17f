#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"

namespace sidethink {

// Marks a picture that only decorates a box (the clapperboard over the offer of
// points): a tap on it does nothing, so it is not offered to a screen reader or the
// keyboard as something to work. A picture of a puzzle is never one: a tap on it
// may be the answer.
class Decoration final : public BuiltinComponent<Decoration> {
public:
    static constexpr std::string_view kTypeName = "Decoration";
    static void describe(ClassBuilder<Decoration>&) { }
};

}
