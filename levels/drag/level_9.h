#pragma once

#include "levels/drag/drop_target.h"
#include "levels/drag/touch_follow.h"

// Level 9: the dropped object snaps onto the target's place, and the level is solved.
namespace sidethink {

class drop_level9 final : public DropTarget {

public:

    static constexpr ContentName kTypeName = "drop_level9";


private:
private:
    void onDropped(GameObject& dropped) override;
};

// The touch-follow form of level 9; it shows nothing before it passes the level.
class drag_level9 final : public TouchFollowLevel {
public:
    static constexpr ContentName kTypeName = "drag_level9";

    static void describe(ClassBuilder<drag_level9>& d) { describeColliders(d); }

private:
    std::int32_t nextLevel() const override { return 10; }
};

}
