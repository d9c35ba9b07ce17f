#include "platform/ui/canvas_order.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

#include <algorithm>

namespace sidethink {

std::span<GameObject* const> CanvasOrder::bottomFirst(const World& world)
{
    m_canvases.clear();
    for (GameObject* root : world.roots())
        if (root->activeInHierarchy())
            addLayers(*root);
    return m_canvases;
}

void CanvasOrder::addLayers(GameObject& object)
{
    if (!object.activeSelf())
        return;
    if (const Canvas* canvas = object.ui().canvas; canvas && (!object.parent() || canvas->overrideSorting)) {
        // After every canvas of the same order: a later one goes over them.
        auto place = std::upper_bound(m_canvases.begin(), m_canvases.end(), canvas->sortingOrder,
            [](std::int32_t order, const GameObject* placed) { return order < placed->ui().canvas->sortingOrder; });
        m_canvases.insert(place, &object);
    }
    for (GameObject* child : object.children())
        addLayers(*child);
}

CanvasOrder::Start CanvasOrder::startOf(const GameObject& layer)
{
    Start start;
    const GameObject* parent = layer.parent();
    if (!parent)
        return start;
    start.parentFrame = frameOf(*parent);
    for (const GameObject* up = parent; up; up = up->parent())
        if (const CanvasGroup* group = up->ui().group) {
            start.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            start.blocksRaycasts = start.blocksRaycasts && group->blocksRaycasts;
        }
    return start;
}

}
