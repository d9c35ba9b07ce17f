/*
 * Places objects on the screen by stepping from a parent's frame to its child's, with frameOf
 * recursing up to the root first and applying the step on the way back down.
 */
#include "platform/ui/layout_frame.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sidethink {

LayoutFrame childFrame(const LayoutFrame& parent, const GameObject& object)
{
    LayoutFrame frame;
    const Vec3 local = object.localPosition();
    frame.origin = parent.origin + Vec2 { local.x, local.y } * parent.scale;
    frame.scale = parent.scale * object.localScale();
    if (const RectTransform* rect = object.ui().rect) {
        frame.size = rect->sizeWithin(parent.size);
        frame.pivot = rect->pivot;
    } else if (object.ui().canvas) {
        // Dividing by the canvas's own scale cancels it below: at scale 2 the size is 540x960
        // units, still 1080x1920 under an unscaled parent.
        frame.size = kScreenSize * (1.0f / object.localScale());
    } else {
        // Position and scale are already set, so children of a plain object still land correctly.
        return frame;
    }
    const Vec2 extent = frame.size * frame.scale;
    const Vec2 min = frame.origin - extent * frame.pivot;
    frame.rect = { min, min + extent };
    frame.hasRect = true;
    return frame;
}

LayoutFrame frameOf(const GameObject& object)
{
    const GameObject* parent = object.parent();
    return childFrame(parent ? frameOf(*parent) : LayoutFrame::screen(), object);
}

}
