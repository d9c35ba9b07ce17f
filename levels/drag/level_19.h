#pragma once

#include "levels/drag/drop_target.h"
#include "levels/drag/touch_follow.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// Level 19: the right thing dropped on the ground changes the boy's picture.
namespace sidethink {

// The solved picture, the same whichever way the level is solved: the drop here or
// the touch-follow form (`drag_level19`).
struct Level19Picture {
    template<typename C>
    static void describePicture(ClassBuilder<C>& d)
    {
        d.template field<ObjectRef>("afterGround", &C::afterGround).required()
            .template field<ObjectRef>("boyBefore", &C::boyBefore).required()
            .template field<ObjectRef>("boyAfter", &C::boyAfter).required();
    }

    void show() const;

    ObjectRef afterGround;
    ObjectRef boyBefore;
    ObjectRef boyAfter;
};

class drop_level19 final : public DropTarget, public Level19Picture {
public:
    static constexpr ContentName kTypeName = "drop_level19";

    static void describe(ClassBuilder<drop_level19>& d) { describePicture(d); }

private:
    void onDropped(GameObject& dropped) override;
};

// The touch-follow form of level 19, showing the same picture before it passes the level.
class drag_level19 final : public TouchFollowLevel, public Level19Picture {
public:
    static constexpr ContentName kTypeName = "drag_level19";

    static void describe(ClassBuilder<drag_level19>& d)
    {
        describeColliders(d);
        describePicture(d);
    }

private:
    void showSolved() override { show(); }
    std::int32_t nextLevel() const override { return 20; }
};

}
