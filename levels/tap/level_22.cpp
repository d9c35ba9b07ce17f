#include "levels/tap/level_22.h"

#include "progress/progress.h"

namespace sidethink {

void level22::correct()
{
    setActive(circle, true);
    progress::completeLevel(engine(), 23);
}

}
