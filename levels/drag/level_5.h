#pragma once

#include "levels/drag/drag_follower.h"

// Level 5's movable picture piece: a plain drag follower.
namespace sidethink {

class dragforlevel5 final : public DragFollower {
public:
    static void describe(ClassBuilder<dragforlevel5>& d) { describeFollower(d); }
};

}
