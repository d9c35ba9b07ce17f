#include "levels/answer/level_28.h"

#include "progress/progress.h"

namespace sidethink {

void shakeDetection_level28::afterShake()
{
    setActive(cow1Before, false);
    setActive(cow2Before, false);
    for (const ObjectRef* shown : { &cow1After, &cow2After, &heart, &cow1, &cow2, &cow3, &cow4 })
        setActive(*shown, true);
}

void shakeDetection_level28::correct() { progress::completeLevel(engine(), 29); }

}
