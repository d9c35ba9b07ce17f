#include "levels/tap/tap_levels.h"

#include "progress/progress.h"

namespace sidethink {

namespace {

void show(const ObjectRef& object, bool shown)
{
    if (GameObject* found = object.get())
        found->setActive(shown);
}

}

void level_1_Tick::tickFnc()
{
    show(tick, true);
    progress::completeLevel(engine(), 2);
}

void level10::correct() { progress::completeLevel(engine(), 11); }

void level11::correct() { progress::completeLevel(engine(), 12); }

void level14::correct()
{
    show(light1, false);
    show(light2, false);
    show(light3, false);
    show(kettle, true);
    progress::completeLevel(engine(), 15);
}

void level22::correct()
{
    show(circle, true);
    progress::completeLevel(engine(), 23);
}

void level23::correct()
{
    show(oldCloud, false);
    show(newCloud, true);
    show(girlBefore, false);
    show(girlAfter, true);
    progress::completeLevel(engine(), 24);
}

void level29::correct() { progress::completeLevel(engine(), 30); }

}
