#include "levels/answer/level_21.h"

#include "levels/answer/answer_label.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void level21::type(const std::string& letter)
{
    if (Text* shown = text.get())
        shown->text = letter;
}

void level21::check()
{
    if (answer::entryIs(text, "g"))
        progress::completeLevel(engine(), 22);
    else
        answer::refuse(engine(), text);
}

}
