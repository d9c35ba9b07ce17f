#include "levels/drag/drag_follower.h"

namespace sidethink {

void DragFollower::setUp()
{
    if (RectTransform* rect = gameObject().component<RectTransform>())
        m_rectTransform = ComponentRef<RectTransform>(*rect);
    if (CanvasGroup* group = gameObject().component<CanvasGroup>())
        m_canvasGroup = ComponentRef<CanvasGroup>(*group);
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
