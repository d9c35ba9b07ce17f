#include "levels/drag/drag_follower.h"

#include <algorithm>

namespace sidethink {

void DragFollower::setUp()
{
    if (RectTransform* rect = gameObject().component<RectTransform>())
        rectTransform = ComponentRef<RectTransform>(*rect);
    if (CanvasGroup* group = gameObject().component<CanvasGroup>())
        canvasGroup = ComponentRef<CanvasGroup>(*group);
}

namespace {

Vec2 onScreen(Vec2 point) { return { std::clamp(point.x, 0.0f, kScreenSize.x), std::clamp(point.y, 0.0f, kScreenSize.y) }; }

}

// Each component is divided before it is added, so the object covers the finger's
// path in canvas units whatever the canvas's scale.
//
// A held mouse can leave the window, or pass over the bars beside the game, and is
// still reported there. The object follows the pointer's path held to the screen's
// edge, and its centre stays on the screen too: dropped out there it could never be
// picked up again, and the level could not be solved. Back on the screen, the
// pointer finds the object under it again.
void DragFollower::onDragMove(const PointerEvent& event)
{
    RectTransform* rect = rectTransform.get();
    Canvas* drawnOn = canvas.get();
    if (!rect || !drawnOn)
        return;
    const Vec2 move = onScreen(event.position) - onScreen(event.position - event.delta);
    const float scale = drawnOn->scaleFactor();
    const Vec2 from = rect->anchoredPosition();
    rect->setAnchoredPosition({ from.x + move.x / scale, from.y + move.y / scale });
    const Vec2 centre = rect->screenRect().centre();
    const Vec2 pullBack = onScreen(centre) - centre;
    if (pullBack != Vec2 {}) {
        const Vec2 moved = rect->anchoredPosition();
        rect->setAnchoredPosition({ moved.x + pullBack.x / scale, moved.y + pullBack.y / scale });
    }
}

void DragFollower::setBlocksRaycasts(bool blocks)
{
    if (CanvasGroup* group = canvasGroup.get())
        group->blocksRaycasts = blocks;
}

}
