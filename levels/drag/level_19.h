#pragma once

#include "levels/drag/drop_target.h"
#include "platform/scene/object_ref.h"

// Level 19: the right thing dropped on the ground changes the boy's picture.
namespace sidethink {

class drop_level19 final : public DropTarget {
public:
    static void describe(ClassBuilder<drop_level19>& d)
    {
        d.field("afterGround", &drop_level19::afterGround).required()
            .field("boyBefore", &drop_level19::boyBefore).required()
            .field("boyAfter", &drop_level19::boyAfter).required();
    }

    ObjectRef afterGround;
    ObjectRef boyBefore;
    ObjectRef boyAfter;

private:
    void onDropped(GameObject& dropped) override;
};

}
