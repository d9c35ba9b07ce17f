#pragma once

#include "platform/access/access_names.h"
#include "platform/access/access_view.h"
#include "platform/access/object_kinds.h"
#include "platform/core/vector.h"
#include "platform/ui/canvas_order.h"

#include "platform/input/hit_test.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/placed_objects.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// Where a tap meant for an object lands, and whether it reaches it there.
struct ControlPlace {
    Vec2 point;
    bool reachable = false;
};

// The object's centre when a tap there reaches it (hit-testing lands on it or on
// something inside it, or `reaches(hit)` says the hit will do), else the first of
// a few points spread over its rectangle that does; the centre when none does.
template<typename Reaches>
ControlPlace placeWhere(const World& world, const GameObject& object, CanvasOrder& order, Reaches&& reaches)
{
    const Rect rect = frameOf(object).rect;
    // The centre first, then a ring of points well inside the edges.
    static constexpr std::array<Vec2, 9> kSpots { { { 0.5f, 0.5f }, { 0.5f, 0.75f }, { 0.5f, 0.25f }, { 0.25f, 0.5f }, { 0.75f, 0.5f }, { 0.25f, 0.75f }, { 0.75f, 0.75f }, { 0.25f, 0.25f }, { 0.75f, 0.25f } } };
    for (const Vec2 spot : kSpots) {
        const Vec2 point = rect.min + rect.size() * spot;
        const GameObject* hit = hitTest(world, point, order);
        if ((hit && isInside(*hit, &object)) || reaches(hit))
            return { point, true };
    }
    return { rect.centre(), false };
}

// The same, reaching the object only by a hit on it or inside it.
ControlPlace placeOf(const World& world, const GameObject& object, CanvasOrder& order);

// Finds what the screen offers, by one walk over the scene in the order it is
// drawn (see DrawList): switched-off objects and fully faded groups are left out.
//   - a button is a Button, or a Key when it and the buttons of its size beside it
//     bear one character each (a keypad);
//   - a button that is or shows an emoji picture among pictures that are no
//     buttons is a Picture, like those beside it that only wobble: its kind must
//     not give the answer away;
//   - a picture with a drag handler is Draggable, with a drop handler a
//     DropPlace, with a pointer-down handler a Picture;
//   - an emoji picture not inside another control is a Picture too: a tap on it
//     goes where a finger's would, to it or through it; but for one marked as a
//     Decoration, which is no control at all;
//   - a control's label is the words it is given (AccessLabel), else the texts
//     it shows (not those of the controls inside it), or its name less " Button"
//     when it shows none or only a sign ("+");
//     the points card's is the points ("75 points");
//   - what lies inside a control belongs to it, unless it is a control itself
//     (a picture in a cell);
//   - the other labels are texts, but for the question, the hint and the points;
//   - the way out Escape presses is the first drawn of the topmost layer's ways
//     out that a tap reaches (see WayOut).
// The controls and texts are put in reading order: rows from the top, each row
// left to right; a row holds what lies level with its first.
class ControlFinder {
public:
    // What is `carried` rides with the finger and is never counted covered.
    void find(const World& world, const AccessNames& names, std::optional<ObjectId> carried, AccessView& view);

private:
    struct Walk;
    void visit(const GameObject& object, const LayoutFrame& parentFrame, float alpha, bool insideControl, Walk& walk);
    bool drawnBelow(const GameObject* hit, const GameObject& object) const;
    std::uint32_t drawIndexOf(const GameObject& object) const;

    static constexpr std::uint32_t kNotDrawn = std::numeric_limits<std::uint32_t>::max();

    KindsOfObjects m_kinds;
    CanvasOrder m_order;
    CanvasOrder m_hitOrder;
    // Each object's place in the drawing order, by its slot, for what lies over what.
    std::vector<std::uint32_t> m_drawIndex;
    std::string m_label;
    std::vector<const GameObject*> m_controlObjects;
    struct WayOutFound {
        std::uint32_t layer;
        std::size_t control;
    };
    std::vector<WayOutFound> m_wayOuts;
};

}
