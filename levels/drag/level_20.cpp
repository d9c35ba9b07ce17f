#include "levels/drag/level_20.h"

#include "progress/progress.h"

namespace sidethink {

void drop_level20::onDropped(GameObject& dropped)
{
    dropped.setActive(false);
    setActive(sheep, true);
    progress::completeLevel(engine(), 21);
}

}
