#include "levels/answer/level_5.h"

#include "levels/answer/answer_label.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void counter_level5::increaseCounter() { answer::showNumber(text, ++m_counterInt); }

void counter_level5::decreaseCounter() { answer::showNumber(text, --m_counterInt); }

void counter_level5::submit()
{
    if (m_counterInt == 10)
        progress::completeLevel(engine(), 6);
    else
        answer::refuse(engine(), text);
}

}
