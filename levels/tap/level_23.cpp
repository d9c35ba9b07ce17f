#include "levels/tap/level_23.h"

#include "progress/progress.h"

namespace sidethink {

void level23::correct()
{
    setActive(oldCloud, false);
    setActive(newCloud, true);
    setActive(girlBefore, false);
    setActive(girlAfter, true);
    progress::completeLevel(engine(), 24);
}

}
