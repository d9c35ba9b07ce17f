#pragma once

#include "platform/access/access_names.h"
#include "platform/access/access_view.h"
#include "platform/core/vector.h"
#include "platform/ui/canvas_order.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace sidethink {

class GameObject;
class World;

// Where a tap meant for an object lands, and whether it reaches it there.
struct ControlPlace {
    Vec2 point;
    bool reachable = false;
};

// The object's centre when a tap there reaches it (hit-testing lands on it or on
// something inside it, or `reaches` says the hit will do), else the first of a few
// points spread over its rectangle that does; the centre when none does.
ControlPlace placeOf(const World& world, const GameObject& object, CanvasOrder& order, const std::function<bool(const GameObject* hit)>& reaches = {});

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
//     goes where a finger's would, to it or through it;
//   - a control's label is the texts it shows (not those of the controls inside
//     it), or its name less " Button" when it shows none or only a sign ("+");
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
    void visit(const GameObject& object, const struct LayoutFrame& parentFrame, float alpha, bool insideControl, Walk& walk);
    bool drawnBelow(const GameObject* hit, const GameObject& object) const;

    CanvasOrder m_order;
    CanvasOrder m_hitOrder;
    // Each object's place in the drawing order, for what lies over what.
    std::unordered_map<std::uint32_t, std::uint32_t> m_drawIndex;
    std::vector<const GameObject*> m_controlObjects;
    struct WayOutFound {
        std::uint32_t layer;
        std::size_t control;
    };
    std::vector<WayOutFound> m_wayOuts;
};

}
