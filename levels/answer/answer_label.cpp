#include "levels/answer/answer_label.h"

#include "levels/shared/wrong_answer.h"
#include "platform/loop/engine.h"
#include "platform/ui/layout_frame.h"

#include <algorithm>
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

void EntryFit::remember(const ComponentRef<Text>& label)
{
    if (const Text* shown = label.get())
        m_fullSize = shown->fontSize;
}

void EntryFit::fit(const ComponentRef<Text>& label) const
{
    // A bold digit or letter is about 0.7 of the size wide; a tenth of the box is
    // left as margin.
    constexpr float kCharacterWidth = 0.7f;
    constexpr float kUsedShare = 0.9f;
    Text* shown = label.get();
    if (!shown || m_fullSize <= 0)
        return;
    const float characters = static_cast<float>(std::max<std::size_t>(shown->text.size(), 1));
    shown->fontSize = std::min(m_fullSize, frameOf(shown->owner()).size.x * kUsedShare / (kCharacterWidth * characters));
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
