#pragma once

#include "platform/core/vector.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>
#include <vector>

// Walks over a built scene with each object's place on the screen, for the content
// checks that look at where things are drawn.
namespace sidethink {

inline bool overlaps(const Rect& a, const Rect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline Rect unite(const Rect& a, const Rect& b)
{
    return { { std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y) }, { std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y) } };
}

inline Rect moved(const Rect& rect, Vec2 by)
{
    return { rect.min + by, rect.max + by };
}

inline Rect grown(const Rect& rect, float margin)
{
    return { { rect.min.x - margin, rect.min.y - margin }, { rect.max.x + margin, rect.max.y + margin } };
}

inline std::string pathOf(const GameObject& object)
{
    const GameObject* parent = object.parent();
    return parent ? pathOf(*parent) + "/" + object.name() : object.name();
}

inline bool isInside(const GameObject& object, const GameObject* ancestor)
{
    for (const GameObject* up = &object; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

// What the player sees of a level's puzzle: emoji pictures, labels, and anything
// that catches a tap. The rest are backdrops, which may lie beneath them.
inline bool showsPuzzle(const GameObject& object)
{
    const UiParts& ui = object.ui();
    return ui.text || (ui.image && (ui.image->raycastTarget || ui.image->sprite.starts_with("emoji:")));
}

// Every object of the tree with its place on the screen, parents first.
template<typename Visit>
void forEachPlaced(const GameObject& object, const LayoutFrame& parentFrame, Visit&& visit)
{
    const LayoutFrame frame = childFrame(parentFrame, object);
    visit(object, frame);
    for (const GameObject* child : object.children())
        forEachPlaced(*child, frame, visit);
}

template<typename Visit>
void forEachPlaced(const std::vector<GameObject*>& roots, Visit&& visit)
{
    for (const GameObject* root : roots)
        forEachPlaced(*root, LayoutFrame::screen(), visit);
}

}
