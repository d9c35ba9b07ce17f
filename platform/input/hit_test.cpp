#include "platform/input/hit_test.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>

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
    if (const CanvasGroup* group = object.ui().group; group && !group->blocksRaycasts)
        return nullptr;
    const LayoutFrame frame = childFrame(parentFrame, object);
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = hitIn(**it, frame, point))
            return hit;
    if (frame.hasRect && frame.rect.contains(point) && catchesPointer(object))
        return &object;
    return nullptr;
}

}

GameObject* hitTest(const World& world, Vec2 point)
{
    // Few canvases exist at once; a small fixed buffer keeps the tap free of allocation.
    constexpr std::size_t kMaxCanvases = 32;
    std::array<std::pair<GameObject*, const Canvas*>, kMaxCanvases> canvases;
    std::size_t count = 0;
    for (GameObject* root : world.roots()) {
        if (!root->activeInHierarchy() || count == kMaxCanvases)
            continue;
        if (const Canvas* canvas = root->ui().canvas)
            canvases[count++] = { root, canvas };
    }
    // Higher sorting order on top; among equals the later root is drawn later.
    std::reverse(canvases.begin(), canvases.begin() + count);
    std::stable_sort(canvases.begin(), canvases.begin() + count, [](auto& a, auto& b) { return a.second->sortingOrder > b.second->sortingOrder; });
    for (std::size_t i = 0; i < count; ++i)
        if (GameObject* hit = hitIn(*canvases[i].first, LayoutFrame::screen(), point))
            return hit;
    return nullptr;
}

}
