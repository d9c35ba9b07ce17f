#include "levels/answer/level_6.h"

#include "levels/answer/answer_label.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void level6::changeNumber(std::int32_t chosen)
{
    answer::showNumber(text, chosen);
    if (chosen == 2)
        correct();
    else
        answer::refuse(engine(), text);
}

void level6::correct() { progress::completeLevel(engine(), 7); }

}
