#include "levels/answer/level_27.h"

#include "progress/progress.h"

namespace sidethink {

void shakeDetection_level27::afterShake()
{
    setActive(dice1Before, false);
    setActive(dice2Before, false);
    setActive(dice1After, true);
    setActive(dice2After, true);
    progress::completeLevel(engine(), 28);
}

}
