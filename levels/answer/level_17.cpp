#include "levels/answer/level_17.h"

#include "levels/answer/answer_label.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void level17::key(std::int32_t digit) { answer::appendNumber(text, digit); }

void level17::clear()
{
    if (Text* shown = text.get())
        shown->text.clear();
}

void level17::submit()
{
    if (answer::entryIs(text, "40"))
        correct();
    else
        answer::refuseAndClear(engine(), text);
}

void level17::correct() { progress::completeLevel(engine(), 18); }

}
