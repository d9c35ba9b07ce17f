#pragma once

#include "levels/drag/drop_target.h"
#include "levels/drag/touch_follow.h"
#include "platform/scene/object_ref.h"

// Level 20: the right thing dropped in place brings the sheep.
namespace sidethink {

class drop_level20 final : public DropTarget {
public:
    static constexpr ContentName kTypeName = "drop_level20";

    static void describe(ClassBuilder<drop_level20>& d) { d.field("sheep", &drop_level20::sheep).required(); }

    ObjectRef sheep;

private:
    void onDropped(GameObject& dropped) override;
};

// The touch-follow form of level 20, bringing the same sheep before it passes the level.
class drag_level20 final : public TouchFollowLevel {
public:
    static constexpr ContentName kTypeName = "drag_level20";

    static void describe(ClassBuilder<drag_level20>& d)
    {
        describeColliders(d);
        d.field("sheep", &drag_level20::sheep).required();
    }

    ObjectRef sheep;

private:
    void showSolved() override { setActive(sheep, true); }
    std::int32_t nextLevel() const override { return 21; }
};

}
