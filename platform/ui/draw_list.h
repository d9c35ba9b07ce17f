#pragma once

#include "platform/core/vector.h"
#include "platform/ui/animation.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/sprite_name.h"
#include "platform/ui/text.h"
#include "platform/ui/text_room.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// The corner radius of "shape:rounded", in the object's own units.
inline constexpr float kRoundedCornerRadius = 28;

// One thing a host draws: an object's picture or its label, or a shape of the
// passing feedback, placed on the logical screen (y up, as layout frames are), with
// the alphas of the groups above it already in its colour. The texts it points at
// belong to the world's objects (or the effects) and stay valid until they next change.
struct DrawCommand {
    // Disc, Ring and Bar are the feedback's own flat shapes: a filled circle in the
    // rectangle, a ring `thickness` wide inside its edge, and a rectangle with round
    // ends turned by `angle` about its centre.
    // LayerBegin and LayerEnd enclose commands that show as one flat picture: the
    // screen's own background with them drawn on it at their own alphas, then that
    // picture laid over what is below at the begin's `color.a`, so where they overlap
    // the covered ones never show through. The begin's `layer` names the picture:
    // while it stays the same, so does what is inside, and a host may keep the
    // picture it made rather than draw the inside again every frame.
    enum class Kind { Picture, Label, Disc, Ring, Bar, LayerBegin, LayerEnd };

    Kind kind = Kind::Picture;
    const GameObject* object = nullptr; // for messages about what cannot be drawn; none for feedback and a faded scene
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

    // A ring's width and a bar's turn (radians, anticlockwise on the y-up screen).
    float thickness = 0;
    float angle = 0;

    // A layer's picture: a new number whenever what it holds is new.
    std::uint32_t layer = 0;

    // What a still feedback mark stands for, in a word, for whoever reads the list
    // rather than sees it ("tick", "cross"); empty for everything else.
    std::string_view mark;

    // In a picture kept with its clips (ClipsKept), the innermost clip that moves
    // this command, as an index into the list's clips; -1 for none.
    std::int32_t clip = -1;
};

// How the passing feedback shows an object this frame without touching it: the
// object and its subtree drawn this far aside and this much faded, its own picture
// shaded, and its label
// showing another text (a running number) when one is given.
struct ObjectLook {
    const GameObject* object = nullptr;
    Vec2 offset;
    float alpha = 1;
    std::string_view text;
    // How much of its own picture's colour shows, 1 for all: a pressed button darkens.
    float shade = 1;
};

// Which roots a draw list takes: all, or only those that go with the scene (not
// what is kept across loads, such as the music or an advert over the game).
enum class DrawnRoots { All, SceneOnly };

// Whether playing animation clips are drawn where they show their objects now, or
// kept beside the commands (each command in its object's own place, naming its
// clip) for a picture that goes on moving after its objects have gone.
// Still: each object drawn in its place, as its clip would leave it, for a player
// who asked for less motion.
enum class Clips { Shown, Kept, Still };

// What the screen shows, bottom first, found by one walk that every host shares:
// the canvases in CanvasOrder (which the hit test walks the other way round),
// within each its objects parent first, then each child's subtree in turn.
// Switched-off objects and everything under them are left out; group alphas
// multiply down the tree; a picture comes before its object's label. Pictures
// and labels that would show nothing (no area, nothing filled, no text, fully
// transparent) are left out too. Kept between frames, it reuses its storage.
class DrawList {
public:
    std::span<const DrawCommand> build(const World& world, std::span<const ObjectLook> looks = {}, DrawnRoots roots = DrawnRoots::All, Clips clips = Clips::Shown);
    // The clips the last build kept (Clips::Kept), which its commands index.
    std::span<const ClipInPicture> clips() const { return m_clips; }
    // Labels set larger by this factor, 1 to 2, each in the room the text room
    // gives it, as far as it still fits there.
    void setTextScale(float scale)
    {
        m_textScale = scale;
        m_roomKey = 0;
    }
    // Places on the screen that labels growing at larger text keep out of.
    void keepClear(std::vector<Rect> places)
    {
        m_keptClear = std::move(places);
        m_roomKey = 0;
    }
    // Puts a command over what is already listed.
    void append(const DrawCommand& command) { m_commands.push_back(command); }
    // Moves the commands from `from` up to `to` to the top, above those appended since.
    void raise(std::size_t from, std::size_t to);
    std::span<const DrawCommand> commands() const { return m_commands; }

private:
    void addObject(const GameObject& object, const LayoutFrame& parentFrame, float alpha);
    // One walk over the world into the commands, with the room as it stands.
    void walk(const World& world, std::span<const ObjectLook> looks, DrawnRoots roots, Clips clips);
    // Moves the frame and fades the alpha as the looks given for the object ask.
    // Returns the shade of the object's own picture.
    float applyLooks(const GameObject& object, LayoutFrame& frame, float& alpha, std::string_view& text) const;
    void addPicture(const GameObject& object, const Image& image, const LayoutFrame& frame, float alpha, float shade);
    DrawCommand& add(DrawCommand::Kind kind, const GameObject& object, const LayoutFrame& frame, Color color);
    void addLabel(const GameObject& object, const Text& text, std::string_view shown, const LayoutFrame& frame, float alpha);

    std::span<const ObjectLook> m_looks;
    CanvasOrder m_canvasOrder;
    std::vector<DrawCommand> m_commands;
    Clips m_clipMode = Clips::Shown;
    float m_textScale = 1;
    TextRoom m_room;
    std::vector<Rect> m_keptClear;
    std::uint64_t m_roomKey = 0;
    std::uint64_t m_labelsKey = 0; // the drawn labels and their texts, gathered on a walk
    std::vector<ClipInPicture> m_clips;
    // The clip that moves the object being listed, while Clips::Kept.
    std::int32_t m_clip = -1;
};

}
