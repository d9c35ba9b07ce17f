#include "platform/ui/canvas_order.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace sidethink {

std::span<GameObject* const> CanvasOrder::bottomFirst(const World& world)
{
    m_canvases.clear();
    for (GameObject* root : world.roots()) {
        const Canvas* canvas = root->ui().canvas;
        if (!canvas || !root->activeInHierarchy())
            continue;
        // After every canvas of the same order: a later root goes over them.
        auto place = std::upper_bound(m_canvases.begin(), m_canvases.end(), canvas->sortingOrder,
            [](std::int32_t order, const GameObject* placed) { return order < placed->ui().canvas->sortingOrder; });
        m_canvases.insert(place, root);
    }
    return m_canvases;
}

}
