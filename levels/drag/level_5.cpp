#include "levels/drag/level_5.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void drag_level5::onFrame()
{
    touch_follow::followFirstTouch(gameObject(), engine().input());
    if (touch_follow::overlap(c1, c2))
        progress::completeLevel(engine(), 9);
}

}
