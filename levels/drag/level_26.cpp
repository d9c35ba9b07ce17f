#include "levels/drag/level_26.h"

#include "progress/progress.h"

namespace sidethink {

void drop_level26::onDropped(GameObject& dropped)
{
    dropped.setActive(false);
    setActive(baloon, true);
    setActive(manB, false);
    setActive(womanB, false);
    setActive(manA, true);
    setActive(womanA, true);
    progress::completeLevel(engine(), 3);
}

}
