#include "platform/ui/draw_list.h"

#include "platform/scene/world.h"
#include "platform/ui/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

namespace sidethink {

std::span<const DrawCommand> DrawList::build(const World& world, std::span<const ObjectLook> looks, DrawnRoots roots, Clips clips)
{
    walk(world, looks, roots, clips);
    if (!(m_textScale > 1)) {
        m_room.clear();
        return m_commands;
    }
    // The room is laid out again only when objects have come, gone or switched on
    // or off, or a label drawn says something new: the texts were read on the walk.
    const std::uint64_t key = (world.structureVersion() * 1099511628211ull) ^ m_labelsKey;
    if (key != m_roomKey) {
        m_roomKey = key;
        m_room.layOut(world.roots(), m_textScale, m_keptClear);
        walk(world, looks, roots, clips);
    }
    return m_commands;
}

void DrawList::walk(const World& world, std::span<const ObjectLook> looks, DrawnRoots roots, Clips clips)
{
    m_commands.clear();
    m_clips.clear();
    m_clipMode = clips;
    m_clip = -1;
    m_looks = looks;
    m_labelsKey = 0;
    for (const GameObject* layer : m_canvasOrder.bottomFirst(world)) {
        // A nested layer is kept across scene loads when the root it hangs from is.
        if (roots == DrawnRoots::SceneOnly && layer->root().keptAcrossSceneLoads())
            continue;
        const CanvasOrder::Start start = CanvasOrder::startOf(*layer);
        addObject(*layer, start.parentFrame, start.alpha);
    }
    m_looks = {};
}

float DrawList::applyLooks(const GameObject& object, LayoutFrame& frame, float& alpha, std::string_view& text) const
{
    float shade = 1;
    for (const ObjectLook& look : m_looks) {
        if (look.object != &object)
            continue;
        frame.origin = frame.origin + look.offset;
        frame.rect = { frame.rect.min + look.offset, frame.rect.max + look.offset };
        alpha *= std::clamp(look.alpha, 0.0f, 1.0f);
        if (!look.text.empty())
            text = look.text;
        shade *= std::clamp(look.shade, 0.0f, 1.0f);
    }
    return shade;
}

void DrawList::addObject(const GameObject& object, const LayoutFrame& parentFrame, float alpha)
{
    if (!object.activeSelf())
        return;
    const UiParts& ui = object.ui();
    if (ui.group)
        alpha *= std::clamp(ui.group->alpha, 0.0f, 1.0f);
    LayoutFrame frame = roomyChildFrame(m_room, parentFrame, object);
    std::string_view shown = ui.text ? std::string_view(ui.text->text) : std::string_view();
    const float shade = applyLooks(object, frame, alpha, shown);
    if (alpha <= 0)
        return;
    const std::int32_t outerClip = m_clip;
    // Still draws every object in its place, as its clip would leave it.
    if (m_clipMode == Clips::Shown) {
        alpha *= showPlayingClip(object, frame);
    } else if (m_clipMode == Clips::Kept) {
        if (std::optional<ClipInPicture> playing = playingClip(object, frame)) {
            playing->outer = outerClip;
            m_clip = static_cast<std::int32_t>(m_clips.size());
            m_clips.push_back(*playing);
        }
    }
    if (frame.hasRect) {
        if (ui.image)
            addPicture(object, *ui.image, frame, alpha, shade);
        if (ui.text)
            addLabel(object, *ui.text, shown, frame, alpha);
    }
    for (const GameObject* child : object.children())
        if (!Canvas::startsNestedLayer(*child)) // drawn in its own layer's turn
            addObject(*child, frame, alpha);
    m_clip = outerClip;
}

DrawCommand& DrawList::add(DrawCommand::Kind kind, const GameObject& object, const LayoutFrame& frame, Color color)
{
    DrawCommand& command = m_commands.emplace_back();
    command.kind = kind;
    command.object = &object;
    command.rect = frame.rect;
    command.scale = frame.scale;
    command.color = color;
    command.clip = m_clip;
    return command;
}

void DrawList::addPicture(const GameObject& object, const Image& image, const LayoutFrame& frame, float alpha, float shade)
{
    const Vec2 size = frame.rect.size();
    const float opacity = image.color.a * alpha;
    if (!(opacity > 0) || !(size.x > 0) || !(size.y > 0) || image.fillAmount() <= 0)
        return;
    const SpriteName sprite = parseSpriteName(image.sprite);
    DrawCommand& command = add(DrawCommand::Kind::Picture, object, frame, { image.color.r * shade, image.color.g * shade, image.color.b * shade, opacity });
    command.sprite = sprite.kind;
    command.spriteName = image.sprite;
    command.emoji = sprite.emoji;
    command.fill = fillSettingsOf(image);
}

void DrawList::addLabel(const GameObject& object, const Text& text, std::string_view shown, const LayoutFrame& frame, float alpha)
{
    const float opacity = text.color.a * alpha;
    if (shown.empty() || !(opacity > 0))
        return;
    // The label's own text, not a running number a look shows for it.
    m_labelsKey = (m_labelsKey ^ reinterpret_cast<std::uintptr_t>(&object)) * 1099511628211ull ^ std::hash<std::string_view>()(text.text);
    DrawCommand& command = add(DrawCommand::Kind::Label, object, frame, { text.color.r, text.color.g, text.color.b, opacity });
    command.text = shown;
    command.fontSize = fittedFontSize(shown, text.fontSize * frame.scale, m_textScale, frame.rect.size(), text.bold, text.wrap);
    command.bold = text.bold;
    command.alignment = text.alignment;
    command.wrap = text.wrap;
}

void DrawList::raise(std::size_t from, std::size_t to)
{
    std::rotate(m_commands.begin() + std::ptrdiff_t(from), m_commands.begin() + std::ptrdiff_t(to), m_commands.end());
}

}
