#pragma once

#include "levels/drag/drag_follower.h"
#include "levels/drag/touch_follow.h"

namespace sidethink {

// Level 5's movable picture piece: a plain drag follower.
class dragforlevel5 final : public DragFollower {
public:
    static void describe(ClassBuilder<dragforlevel5>& d) { describeFollower(d); }
};

// The touch-follow form named for level 5, which Level 8's scene carries: an overlap
// passes level 9 at once, with the colliders set in the scene.
class drag_level5 final : public Behaviour {
public:
    static void describe(ClassBuilder<drag_level5>& d)
    {
        d.field("c1", &drag_level5::c1).required()
            .field("c2", &drag_level5::c2).required();
    }

    ComponentRef<BoxCollider2D> c1;
    ComponentRef<BoxCollider2D> c2;

    void onFrame() override;
};

}
