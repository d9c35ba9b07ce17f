#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <vector>

// Marks a level's content carries for the layout check alone; neither does anything
// in play.
namespace sidethink {

// A picture or label meant to lie over, or behind, the pictures it names: a door
// hidden behind a crate, a cloud raining on a flower. The check lets these pairs
// overlap and no others.
class IntendedOverlap final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "IntendedOverlap";

    static void describe(ClassBuilder<IntendedOverlap>& d) { d.field("with", &IntendedOverlap::with).required(); }
    std::vector<ObjectRef> with;
};

// Where a player lets go of a dragged picture that no drop target receives: the
// thing it is meant to be brought over. The check looks at the picture let go with
// its centre on that thing's centre.
class FollowerTarget final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "FollowerTarget";

    static void describe(ClassBuilder<FollowerTarget>& d) { d.field("over", &FollowerTarget::over).required(); }
    ObjectRef over;
};

}
