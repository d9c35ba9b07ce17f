#pragma once

#include "platform/core/vector.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/sprite_name.h"
#include "platform/ui/text.h"

#include <span>
#include <string_view>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// The corner radius of "shape:rounded", in the object's own units.
inline constexpr float kRoundedCornerRadius = 28;

// One thing a host draws: an object's picture or its label, placed on the logical
// screen (y up, as layout frames are), with the alphas of the groups above it
// already in its colour. The texts it points at belong to the world's objects and
// stay valid until the world next changes.
struct DrawCommand {
    enum class Kind { Picture, Label };

    Kind kind = Kind::Picture;
    const GameObject* object = nullptr; // for messages about what cannot be drawn
    Rect rect;                          // the object's rectangle on the logical screen
    float scale = 1;                    // logical pixels per unit of the object, for sizes set in those units
    Color color;

    // A picture: what its sprite name asks for, and how much of it shows.
    SpriteKind sprite = SpriteKind::Plain;
    std::string_view spriteName;
    std::string_view emoji;
    FillSettings fill;

    // A label: its text, set at fontSize logical pixels (the object's scale applied).
    std::string_view text;
    float fontSize = 0;
    bool bold = false;
    Text::Alignment alignment = Text::Alignment::Centre;
    bool wrap = true;
};

// What the screen shows, bottom first, found by one walk that every host shares:
// the canvases in CanvasOrder (which the hit test walks the other way round),
// within each its objects parent first, then each child's subtree in turn.
// Switched-off objects and everything under them are left out; group alphas
// multiply down the tree; a picture comes before its object's label. Pictures
// and labels that would show nothing (no area, nothing filled, no text, fully
// transparent) are left out too. Kept between frames, it reuses its storage.
class DrawList {
public:
    std::span<const DrawCommand> build(const World& world);
    std::span<const DrawCommand> commands() const { return m_commands; }

private:
    void addObject(const GameObject& object, const LayoutFrame& parentFrame, float alpha);
    void addPicture(const GameObject& object, const Image& image, const LayoutFrame& frame, float alpha);
    DrawCommand& add(DrawCommand::Kind kind, const GameObject& object, const LayoutFrame& frame, Color color);
    void addLabel(const GameObject& object, const Text& text, const LayoutFrame& frame, float alpha);

    CanvasOrder m_canvasOrder;
    std::vector<DrawCommand> m_commands;
};

}
