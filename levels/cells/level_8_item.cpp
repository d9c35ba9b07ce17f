#include "levels/cells/level_8_item.h"

#include "levels/cells/level_8_cell.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace sidethink {

void DragAndDropItem_level8::ItemDragEvent::subscribe(const void* subscriber, DragEvent callback)
{
    unsubscribe(subscriber);
    m_subscriptions.push_back({ subscriber, std::move(callback) });
}

void DragAndDropItem_level8::ItemDragEvent::unsubscribe(const void* subscriber)
{
    std::erase_if(m_subscriptions, [&](const Subscription& subscription) { return subscription.subscriber == subscriber; });
}

void DragAndDropItem_level8::ItemDragEvent::raise(DragAndDropItem_level8& item)
{
    // A subscriber may switch a cell off, which unsubscribes it: walk a copy and ask
    // again before each call.
    const std::vector<Subscription> walked = m_subscriptions;
    for (const Subscription& subscription : walked) {
        const bool stillSubscribed = std::any_of(m_subscriptions.begin(), m_subscriptions.end(), [&](const Subscription& current) {
            return current.subscriber == subscription.subscriber;
        });
        if (stillSubscribed)
            subscription.callback(item);
    }
}

DragAndDropItem_level8* presentItem(const ComponentRef<DragAndDropItem_level8>& item)
{
    DragAndDropItem_level8* found = item.get();
    return found && !found->owner().removalRequested() ? found : nullptr;
}

DragAndDropCell_level8* DragAndDropItem_level8::GetCell() const
{
    return gameObject().componentInParent<DragAndDropCell_level8>();
}

void DragAndDropItem_level8::MakeRaycast(bool condition)
{
    if (auto* image = gameObject().component<Image>())
        image->raycastTarget = condition;
}

// The first item of a scene makes the drag canvas; the others find it there. It
// goes with its scene, so the next scene's first item makes a new one.
void DragAndDropItem_level8::onCreated()
{
    DragState& drag = state();
    if (drag.canvas)
        return;
    GameObject& canvasObject = gameObject().world().create(std::string(canvasName));
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = canvasSortOrder;
    drag.canvas = ComponentRef<Canvas>(canvas);
}

// Being switched off, removed or unloaded with the scene ends any drag, whichever
// item is dragged: the icon must not outlive what it shows.
void DragAndDropItem_level8::onDisabled()
{
    ResetConditions();
}

// One drag at a time: while a finger drags, a second finger's drag is ignored from
// its beginning to its end. Letting it take over would leave the first drag's drop
// and end acting on the second's item, and its end would cut the first drag short;
// ignoring it keeps one icon, one dragged item and one source cell, all consistent.
void DragAndDropItem_level8::onDragBegin(const PointerEvent& event)
{
    DragState& drag = state();
    if (drag.dragDisabled || drag.dragging())
        return;

    DragAndDropCell_level8* cell = GetCell();
    drag.sourceCell = cell ? ComponentRef<DragAndDropCell_level8>(*cell) : ComponentRef<DragAndDropCell_level8>();
    drag.draggedItem = ComponentRef<DragAndDropItem_level8>(*this);
    drag.dragPointer = event.pointerId;

    // The canvas went with an earlier scene only if this item outlived it.
    if (!drag.canvas)
        onCreated();
    GameObject& icon = gameObject().world().create("Icon", &drag.canvas->owner());
    drag.icon = icon.ref();

    MakeRaycast(false);

    Image& picture = icon.addComponent<Image>();
    picture.raycastTarget = false;
    if (auto* own = gameObject().component<Image>())
        picture.sprite = own->sprite;

    RectTransform& rect = icon.addComponent<RectTransform>();
    rect.pivot = { 0.5f, 0.5f };
    rect.anchorMin = { 0.5f, 0.5f };
    rect.anchorMax = { 0.5f, 0.5f };
    if (auto* ownRect = gameObject().component<RectTransform>())
        rect.sizeDelta = ownRect->size();

    drag.OnItemDragStartEvent.raise(*this);
}

void DragAndDropItem_level8::onDragMove(const PointerEvent& event)
{
    DragState& drag = state();
    if (drag.dragging() && event.pointerId != drag.dragPointer)
        return;
    // Also while the icon is hidden, so it is in place should anything show it.
    if (GameObject* icon = drag.icon.get()) {
        const Vec2 pointer = engine().input().pointerPosition();
        icon->setWorldPosition({ pointer.x, pointer.y, 0 });
    }
}

void DragAndDropItem_level8::onDragEnd(const PointerEvent& event)
{
    const DragState& drag = state();
    if (drag.dragging() && event.pointerId != drag.dragPointer)
        return;
    ResetConditions();
}

// The end event goes out even when no drag began (drags were disabled): the cells'
// reaction to it only refreshes them.
void DragAndDropItem_level8::ResetConditions()
{
    DragState& drag = state();
    // Hidden at once, gone at the frame's end with the other removals.
    if (GameObject* icon = drag.icon.get()) {
        icon->setActive(false);
        icon->requestRemoval();
    }
    drag.OnItemDragEndEvent.raise(*this);
    drag.draggedItem = {};
    drag.icon = {};
    drag.sourceCell = {};
}

}
