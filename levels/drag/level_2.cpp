/*
 * Hides whatever was dropped, swaps the couple's B objects for the balloon and the A objects, then
 * completes the level without a wait.
 */
#include "levels/drag/level_2.h"

#include "progress/progress.h"

namespace sidethink {

void Level26Picture::show() const
{
    setActive(baloon, true);
    setActive(manB, false);
    setActive(womanB, false);
    setActive(manA, true);
    setActive(womanA, true);
}

void drop_level26::onDropped(GameObject& dropped)
{
    dropped.setActive(false);
    show();
    progress::completeLevel(engine(), 3);
}

}
