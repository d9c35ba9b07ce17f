#pragma once

#include "levels/drag/drop_target.h"

// Level 9: the dropped object snaps onto the target's place, and the level is solved.
namespace sidethink {

class drop_level9 final : public DropTarget {
private:
    void onDropped(GameObject& dropped) override;
};

}
