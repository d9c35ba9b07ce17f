#include "levels/drag/drag_follower.h"

#include "platform/input/hit_test.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_frame.h"

namespace sidethink {

void DragFollower::setUp()
{
    if (RectTransform* rect = gameObject().component<RectTransform>())
        m_rectTransform = ComponentRef<RectTransform>(*rect);
    if (CanvasGroup* group = gameObject().component<CanvasGroup>())
        m_canvasGroup = ComponentRef<CanvasGroup>(*group);
}

void DragFollower::onDragBegin(const PointerEvent&)
{
    setBlocksRaycasts(false);
    if (const RectTransform* rect = m_rectTransform.get())
        m_pickedUpAt = rect->anchoredPosition();
}

// Only what the level never moves counts: a button or the advert over the spot. A
// picture let go under another of the level's pictures stays, as that one can be
// moved aside. The drop has already been heard, so the level judged the place it
// was let go; going back changes nothing it read.
void DragFollower::onDragEnd(const PointerEvent&)
{
    setBlocksRaycasts(true);
    RectTransform* rect = m_rectTransform.get();
    if (rect && gameObject().activeInHierarchy() && coveredByAControl())
        rect->setAnchoredPosition(m_pickedUpAt);
}

// Whether a press at the object's centre would click a button or an advert (the
// adverts' layer is kept across scene loads) instead of picking the object up.
bool DragFollower::coveredByAControl()
{
    const Vec2 centre = frameOf(gameObject()).rect.centre();
    GameObject* hit = hitTest(gameObject().world(), centre, m_canvasOrder);
    if (!hit || hit == &gameObject() || hit->isDescendantOf(gameObject()))
        return false;
    for (const GameObject* up = hit; up; up = up->parent())
        if (up->component<Button>())
            return true;
    return hit->root().keptAcrossSceneLoads();
}

// Each component is divided before it is added, so the object covers the finger's
// path in canvas units whatever the canvas's scale.
void DragFollower::onDragMove(const PointerEvent& event)
{
    RectTransform* rect = m_rectTransform.get();
    Canvas* drawnOn = canvas.get();
    if (!rect || !drawnOn)
        return;
    const Vec2 from = rect->anchoredPosition();
    const float scale = drawnOn->scaleFactor();
    rect->setAnchoredPosition({ from.x + event.delta.x / scale, from.y + event.delta.y / scale });
}

void DragFollower::setBlocksRaycasts(bool blocks)
{
    if (CanvasGroup* group = m_canvasGroup.get())
        group->blocksRaycasts = blocks;
}

}
