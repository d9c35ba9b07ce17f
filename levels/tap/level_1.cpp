#include "levels/tap/level_1.h"

#include "progress/progress.h"

namespace sidethink {

void level_1_Tick::tickFnc()
{
    setActive(tick, true);
    progress::completeLevel(engine(), 2);
}

}
