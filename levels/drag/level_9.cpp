#include "levels/drag/level_9.h"

#include "platform/ui/rect_transform.h"
#include "progress/progress.h"

namespace sidethink {

// The two line up exactly when they share a parent and anchors, as in the scene.
void drop_level9::onDropped(GameObject& dropped)
{
    RectTransform* droppedRect = dropped.ui().rect;
    RectTransform* ownRect = gameObject().ui().rect;
    if (droppedRect && ownRect)
        droppedRect->setAnchoredPosition(ownRect->anchoredPosition());
    progress::completeLevel(engine(), 10);
}

}
