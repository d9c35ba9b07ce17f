#include "levels/drag/level_3.h"

#include "progress/progress.h"

namespace sidethink {

void drag_drop_level3::onDropped(GameObject& dropped)
{
    if (GameObject* target = elephant.get())
        dropped.setWorldPosition(target->worldPosition());
    correct();
}

void drag_drop_level3::correct() { progress::completeLevel(engine(), 4); }

}
