#include "levels/drag/level_19.h"

#include "progress/progress.h"

namespace sidethink {

void drop_level19::onDropped(GameObject& dropped)
{
    dropped.setActive(false);
    setActive(afterGround, true);
    setActive(boyBefore, false);
    setActive(boyAfter, true);
    progress::completeLevel(engine(), 20);
}

}
