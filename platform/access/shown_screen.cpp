#include "platform/access/shown_screen.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sidethink {

namespace {

// What of the object takes part in hit-testing: its picture and its label each
// catching taps, and a group of it or above it letting them through (a dragged
// picture's, drawn or not).
std::uint8_t catchesOf(const GameObject& object)
{
    const UiParts& ui = object.ui();
    std::uint8_t catches = static_cast<std::uint8_t>((ui.image && ui.image->raycastTarget ? 1 : 0) | (ui.text && ui.text->raycastTarget ? 2 : 0));
    for (const GameObject* above = &object; above; above = above->parent())
        if (const CanvasGroup* group = above->ui().group; group && !group->blocksRaycasts)
            return static_cast<std::uint8_t>(catches | 4);
    return catches;
}

bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

// The object's own text, which is what its words are made of; the label drawn may
// show another for a while (a counter running up to it).
std::string_view ownText(const GameObject& object)
{
    const Text* text = object.ui().text;
    return text ? std::string_view(text->text) : std::string_view();
}

}

bool ShownScreen::changed(std::span<const DrawCommand> commands, std::uint64_t structure, std::string_view scene, std::optional<ObjectId> carried)
{
    if (m_known && same(commands, structure, scene, carried))
        return false;
    take(commands, structure, scene, carried);
    return true;
}

bool ShownScreen::same(std::span<const DrawCommand> commands, std::uint64_t structure, std::string_view scene, std::optional<ObjectId> carried) const
{
    if (structure != m_structure || scene != m_scene || carried != m_carried)
        return false;
    std::size_t index = 0;
    for (const DrawCommand& command : commands) {
        if (!command.object)
            continue;
        if (index == m_drawn.size())
            return false;
        const Drawn& drawn = m_drawn[index++];
        if (drawn.object != command.object || drawn.id != command.object->id() || drawn.kind != command.kind || !sameRect(drawn.rect, command.rect)
            || drawn.catches != catchesOf(*command.object) || textOf(drawn.text) != ownText(*command.object) || textOf(drawn.sprite) != command.spriteName
            || textOf(drawn.emoji) != command.emoji)
            return false;
    }
    return index == m_drawn.size();
}

ShownScreen::Span ShownScreen::keep(std::string_view text)
{
    const Span span { static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(text.size()) };
    m_texts.append(text);
    return span;
}

void ShownScreen::take(std::span<const DrawCommand> commands, std::uint64_t structure, std::string_view scene, std::optional<ObjectId> carried)
{
    m_known = true;
    m_structure = structure;
    m_scene.assign(scene);
    m_carried = carried;
    m_drawn.clear();
    m_texts.clear();
    for (const DrawCommand& command : commands) {
        if (!command.object)
            continue;
        Drawn& drawn = m_drawn.emplace_back();
        drawn.object = command.object;
        drawn.id = command.object->id();
        drawn.kind = command.kind;
        drawn.rect = command.rect;
        drawn.catches = catchesOf(*command.object);
        drawn.text = keep(ownText(*command.object));
        drawn.sprite = keep(command.spriteName);
        drawn.emoji = keep(command.emoji);
    }
}

}
