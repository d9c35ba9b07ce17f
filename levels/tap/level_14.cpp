#include "levels/tap/level_14.h"

#include "progress/progress.h"

namespace sidethink {

void level14::correct()
{
    setActive(light1, false);
    setActive(light2, false);
    setActive(light3, false);
    setActive(kettle, true);
    progress::completeLevel(engine(), 15);
}

}
