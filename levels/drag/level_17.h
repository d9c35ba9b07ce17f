#pragma once

#include "levels/drag/drag_follower.h"

// Level 17's movable picture piece: a plain drag follower.
namespace sidethink {

class drag_level17 final : public DragFollower {
public:
    static void describe(ClassBuilder<drag_level17>& d) { describeFollower(d); }
};

}
