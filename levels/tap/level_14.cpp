#include "levels/tap/tap_levels.h"

#include "progress/progress.h"

namespace sidethink {

void level_1_Tick::tickFnc()
{
    setActive(tick, true);
    progress::completeLevel(engine(), 2);
}

void level10::correct() { progress::completeLevel(engine(), 11); }

void level11::correct() { progress::completeLevel(engine(), 12); }

void level14::correct()
{
    setActive(light1, false);
    setActive(light2, false);
    setActive(light3, false);
    setActive(kettle, true);
    progress::completeLevel(engine(), 15);
}

void level22::correct()
{
    setActive(circle, true);
    progress::completeLevel(engine(), 23);
}

void level23::correct()
{
    setActive(oldCloud, false);
    setActive(newCloud, true);
    setActive(girlBefore, false);
    setActive(girlAfter, true);
    progress::completeLevel(engine(), 24);
}

void level29::correct() { progress::completeLevel(engine(), 30); }

}
