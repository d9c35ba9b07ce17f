#include "levels/answer/answer_label.h"

#include "levels/wrong_answer.h"
#include "platform/loop/engine.h"

#include <string>
#include <utility>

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

void refuse(Engine& engine, const ComponentRef<Text>& label)
{
    if (const Text* shown = label.get())
        sayNo(engine, shown->owner());
}

void refuseAndClear(Engine& engine, const ComponentRef<Text>& label)
{
    Text* shown = label.get();
    if (!shown)
        return;
    std::string refused = std::exchange(shown->text, std::string());
    engine.effects().wobble(shown->owner(), std::move(refused));
    engine.soundEffects().play(SoundEffect::Thud);
}

}
