#pragma once

#include "levels/drag/drop_target.h"
#include "platform/scene/object_ref.h"

// The elephant level: whatever is dragged onto the elephant's spot lands exactly
// on the elephant, and that solves it.
namespace sidethink {

class drag_drop_level3 final : public DropTarget {
public:
    static constexpr ContentName kTypeName = "drag_drop_level3";

    static void describe(ClassBuilder<drag_drop_level3>& d)
    {
        d.field("elephant", &drag_drop_level3::elephant).required().operation("correct", &drag_drop_level3::correct);
    }

    ObjectRef elephant;

    void correct();

private:
    void onDropped(GameObject& dropped) override;
};

}
