#include "levels/answer/digit_keypad.h"

#include "levels/answer/answer_label.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void level15::number(std::int32_t digit) { answer::appendNumber(text, digit); }

void level15::deleteLast()
{
    if (Text* shown = text.get(); shown && !shown->text.empty())
        shown->text.pop_back();
}

void level15::check() { completeWhen("27", 16); }

void level15::check_level18() { completeWhen("12", 19); }

void level15::check_level24() { completeWhen("1", 25); }

void level15::completeWhen(std::string_view answer, std::int32_t nextLevel)
{
    // A wrong answer shakes, and stays on the label for the player to mend.
    if (answer::entryIs(text, answer))
        progress::completeLevel(engine(), nextLevel);
    else
        answer::refuse(engine(), text);
}

}
