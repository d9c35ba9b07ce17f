/*
 * Walks each canvas from the topmost down and returns the first object that claims the point, or
 * null when none does. The canvas order supplies where each canvas starts, and the recursive walk
 * passes every object's frame on to its children, since a child's rectangle is worked out from its
 * parent's.
 */
#include "platform/input/hit_test.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

namespace sidethink {

namespace {

bool catchesPointer(const GameObject& object)
{
    const UiParts& ui = object.ui();
    return (ui.image && ui.image->raycastTarget) || (ui.text && ui.text->raycastTarget);
}

// Children are drawn after their parent and later siblings over earlier ones, so the
// walk goes last child first and the object itself after its children.
GameObject* hitIn(GameObject& object, const LayoutFrame& parentFrame, Vec2 point)
{
    if (!object.activeSelf())
        return nullptr;
    // Returning here cuts off the whole subtree, so the group's children are not tried either.
    if (const CanvasGroup* group = object.ui().group; group && !group->blocksRaycasts)
        return nullptr;
    const LayoutFrame frame = childFrame(parentFrame, object);
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!Canvas::startsNestedLayer(**it)) // hit in its own layer's turn
            if (GameObject* hit = hitIn(**it, frame, point))
                return hit;
    // Tested apart from the children, so a child that reaches outside this rectangle can still be
    // hit.
    if (frame.hasRect && frame.rect.contains(point) && catchesPointer(object))
        return &object;
    return nullptr;
}

}

GameObject* hitTest(const World& world, Vec2 point, CanvasOrder& order)
{
    const std::span<GameObject* const> canvases = order.bottomFirst(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // The walk starts at the canvas itself, so the frame above it has to come from the order.
        const CanvasOrder::Start start = CanvasOrder::startOf(**it);
        if (!start.blocksRaycasts)
            continue;
        if (GameObject* hit = hitIn(**it, start.parentFrame, point))
            return hit;
    }
    return nullptr;
}

GameObject* hitTest(const World& world, Vec2 point)
{
    CanvasOrder order;
    return hitTest(world, point, order);
}

}
