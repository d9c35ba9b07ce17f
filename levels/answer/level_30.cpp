#include "levels/answer/level_30.h"

#include "levels/answer/answer_label.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void level30::increase() { answer::showNumber(text, ++m_count); }

void level30::decrease() { answer::showNumber(text, --m_count); }

void level30::submit()
{
    if (m_count == 0)
        progress::completeGame(engine());
    else
        answer::refuse(engine(), text);
}

}
