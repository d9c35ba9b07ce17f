/*
 * Works out a rectangle's size and anchored position from its parent each time they are asked for.
 * layoutSize and size call each other up the tree until an object without a RectTransform, or the
 * root, ends the climb. An anchored position from content is held back until attached() turns it
 * into a local position.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_frame.h"

namespace sidethink {

void RectTransform::describe(ClassBuilder<RectTransform>& d)
{
    d.field("pivot", &RectTransform::pivot)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("size", &RectTransform::sizeDelta);
    d.field<Vec2>("anchoredPosition", [](RectTransform& rect, Vec2 position) {
        rect.m_hasInitialAnchoredPosition = true;
        rect.m_initialAnchoredPosition = position;
        return std::string();
    });
}

void RectTransform::attached()
{
    if (m_hasInitialAnchoredPosition) {
        // Cleared so that attaching again does not undo a later move.
        m_hasInitialAnchoredPosition = false;
        setAnchoredPosition(m_initialAnchoredPosition);
    }
}

Vec2 layoutSize(const GameObject& object)
{
    if (auto* rect = object.component<RectTransform>())
        return rect->size();
    if (object.component<Canvas>())
        return kScreenSize * (1.0f / object.localScale());
    // With a zero parent size, a stretched child is left with just its sizeDelta.
    return {};
}

static Vec2 layoutPivot(const GameObject& object)
{
    if (auto* rect = object.component<RectTransform>())
        return rect->pivot;
    return { 0.5f, 0.5f };
}

Vec2 RectTransform::size() const
{
    GameObject* parent = owner().parent();
    return sizeWithin(parent ? layoutSize(*parent) : kScreenSize);
}

Vec2 RectTransform::anchorReference() const
{
    GameObject* parent = owner().parent();
    // Without a parent, anchored and local positions are the same.
    if (!parent)
        return {};
    const Vec2 parentSize = layoutSize(*parent);
    // The pivot picks the point between the anchors. In a parent 200 wide with pivot 0.5, both
    // anchors at x 0 give 200 * (0 - 0.5) = -100.
    const Vec2 anchor = lerp(anchorMin, anchorMax, pivot);
    return parentSize * (anchor - layoutPivot(*parent));
}

Vec2 RectTransform::anchoredPosition() const
{
    return owner().localPosition().xy() - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 position)
{
    const Vec2 local = anchorReference() + position;
    owner().setLocalPosition({ local.x, local.y, owner().localPosition().z });
}

Rect RectTransform::screenRect() const
{
    return frameOf(owner()).rect;
}

}
