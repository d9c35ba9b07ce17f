#include "levels/drag/level_19.h"

#include "progress/progress.h"

namespace sidethink {

void Level19Picture::show() const
{
    setActive(afterGround, true);
    setActive(boyBefore, false);
    setActive(boyAfter, true);
}

void drop_level19::onDropped(GameObject& dropped)
{
    dropped.setActive(false);
    show();
    progress::completeLevel(engine(), 20);
}

}
