#pragma once

#include "platform/core/vector.h"
#include "platform/ui/layout_frame.h"

#include <span>
#include <unordered_map>

namespace sidethink {

class GameObject;

// How one object is placed at larger text, beside where the content puts it: moved
// down with everything it carries, its bottom edge lowered further, its sides
// moved out, and its top raised (a label in a button grows about its middle).
struct RoomChange {
    float down = 0;
    float lower = 0;
    float widen = 0;
    float raise = 0;

    bool none() const { return down == 0 && lower == 0 && widen == 0 && raise == 0; }
};

// The room labels take at larger text, decided once for every host. A label whose
// words, set at its size times the text-size factor, need more than its box gets
// what it needs as far as the free room allows, and no further:
// - on a panel (its parent, a picture it lies on that is no control and that its
//   labels cover a quarter of at least: the question's panel, a caption's card) the panel grows downwards and what lies
//   below the label in it moves down with it, so a hint stays under its question;
// - in a control (a button) or a badge (round, or with one word on it: a price)
//   it grows about its middle within it, whose own shape, and so
//   what a tap reaches, stays as it is;
// - alone (a picture's name) it grows downwards and out to both sides, and so it
//   does on a backdrop that is mostly picture (a level's picture with a name on
//   it), keeping inside it.
// Growing never lays anything on another picture, label or control of its
// top-level tree that it was clear of (switched off ones too, as a level may show
// them later), never off the screen, nor into `keptClear` (the banner advert's
// strip). Labels are laid out in the order they are drawn, each in the room those
// before it left. At 1 nothing changes.
class TextRoom {
public:
    void layOut(std::span<GameObject* const> roots, float textScale, std::span<const Rect> keptClear = {});
    void clear() { m_changes.clear(); }

    RoomChange changeOf(const GameObject& object) const;
    // The object's frame as laid out by childFrame, placed as the room asks.
    void apply(const GameObject& object, LayoutFrame& frame) const;

private:
    std::unordered_map<const GameObject*, RoomChange> m_changes;
};

// The rectangle as a change places it.
Rect placedWith(const Rect& rect, const RoomChange& change);

// A frame laid out by childFrame from its parent's, with the room's change applied:
// for walks over a tree that show it as drawn at larger text.
LayoutFrame roomyChildFrame(const TextRoom& room, const LayoutFrame& parent, const GameObject& object);

}
