#include "levels/answer/answer_label.h"

#include <string>

namespace sidethink::answer {

void appendNumber(const ComponentRef<Text>& label, std::int32_t number)
{
    if (Text* shown = label.get())
        shown->text += std::to_string(number);
}

void showNumber(const ComponentRef<Text>& label, std::int32_t number)
{
    if (Text* shown = label.get())
        shown->text = std::to_string(number);
}

bool entryIs(const ComponentRef<Text>& label, std::string_view answer)
{
    const Text* shown = label.get();
    return shown && shown->text == answer;
}

}
