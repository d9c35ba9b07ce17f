#include "levels/cells/level_8_cell.h"

#include "platform/loop/engine.h"
#include "platform/ui/image.h"
#include "progress/progress.h"

#include <string>

namespace sidethink {

namespace {

using Cell = DragAndDropCell_level8;
using Item = DragAndDropItem_level8;

constexpr std::int32_t kNextLevel = 9;

// The first item on the object or below it, each child's subtree before the next
// child, that is not on its way out.
Item* firstPresentItem(const GameObject& object)
{
    for (auto& component : object.components())
        if (auto* item = dynamic_cast<Item*>(component.get()); item && !object.removalRequested())
            return item;
    for (GameObject* child : object.children())
        if (Item* found = firstPresentItem(*child))
            return found;
    return nullptr;
}

ComponentRef<Item> refTo(Item* item)
{
    return item ? ComponentRef<Item>(*item) : ComponentRef<Item>();
}

// Moves an item into a cell: under the cell's object, in its middle, catching the
// pointer again.
void settle(Item& item, Cell& cell)
{
    item.owner().setParent(&cell.owner(), ParentPlacement::KeepLocalPosition);
    item.owner().setLocalPosition({ 0, 0, 0 });
    item.MakeRaycast(true);
}

}

void DragAndDropCell_level8::describe(ClassBuilder<DragAndDropCell_level8>& d)
{
    d.field<std::int32_t>(
        "cellType", [](const Cell& cell) { return static_cast<std::int32_t>(cell.cellType); },
        [](Cell& cell, std::int32_t type) {
            if (type < 0 || type > 2)
                return std::string("must be 0 (Swap), 1 (DropOnly) or 2 (DragOnly), not ") + std::to_string(type);
            cell.cellType = static_cast<CellType>(type);
            return std::string();
        });
    d.field("empty", &Cell::empty).field("full", &Cell::full).field("unlimitedSource", &Cell::unlimitedSource);
}

void DragAndDropCell_level8::onEnabled()
{
    auto& drag = dragState();
    drag.OnItemDragStartEvent.subscribe(this, [this](Item& item) { OnAnyItemDragStart(item); });
    drag.OnItemDragEndEvent.subscribe(this, [this](Item& item) { OnAnyItemDragEnd(item); });
    // Coloured right from the first frame.
    UpdateMyItem();
    UpdateBackgroundState();
}

// The engine stops this cell's sequences as it is switched off, so end
// notifications still waiting are dropped.
void DragAndDropCell_level8::onDisabled()
{
    auto& drag = dragState();
    drag.OnItemDragStartEvent.unsubscribe(this);
    drag.OnItemDragEndEvent.unsubscribe(this);
}

void DragAndDropCell_level8::UpdateMyItem()
{
    myDadItem = refTo(firstPresentItem(gameObject()));
}

void DragAndDropCell_level8::UpdateBackgroundState()
{
    if (auto* background = gameObject().component<Image>())
        background->color = myDadItem ? full : empty;
}

void DragAndDropCell_level8::SendNotification(DropEventDescriptor* desc)
{
    if (desc)
        gameObject().sendMessageUpwards(kNotification, *desc);
}

bool DragAndDropCell_level8::SendRequest(DropEventDescriptor* desc)
{
    if (!desc)
        return false;
    desc->permission = true;
    desc->triggerType = TriggerType::DropRequest;
    SendNotification(desc);
    return desc->permission;
}

Cell::Descriptor DragAndDropCell_level8::request(Item& item, Cell& source, Cell& destination)
{
    auto desc = std::make_shared<DropEventDescriptor>();
    desc->item = ComponentRef<Item>(item);
    desc->sourceCell = ComponentRef<Cell>(source);
    desc->destinationCell = ComponentRef<Cell>(destination);
    SendRequest(desc.get());
    start(NotifyOnDragEnd(desc));
    return desc;
}

// The drop arrives while the drag is still on and the drag ends right after it, so
// this reports at the end of the drop's frame.
Sequence DragAndDropCell_level8::NotifyOnDragEnd(Descriptor desc)
{
    while (dragState().dragging())
        co_await waitEndOfFrame();
    desc->triggerType = TriggerType::DropEventEnd;
    SendNotification(desc.get());
}

// Within one drop: the requests are sent and answered and their end notifications
// scheduled, then the item moves, then level 8 completes (for a DropOnly cell),
// then both cells are refreshed; the end notifications follow once the drag is over.
void DragAndDropCell_level8::onDrop(const PointerEvent& event)
{
    auto& drag = dragState();
    if (!drag.icon)
        return; // no item is being dragged
    if (event.pointerId != drag.dragPointer)
        return; // a second finger's drag, which the items ignore too

    Item* dragged = presentItem(drag.draggedItem);
    Cell* source = drag.sourceCell.get();
    const bool iconShown = drag.icon->activeSelf();

    // An item that sat in no cell is dragged like any other, but its drop changes
    // nothing: every notification names a source cell, and destroying it for having
    // no cell would lose a picture the player was holding. It stays where it was.
    if (iconShown && dragged && source && source != this) {
        switch (cellType) {
        case CellType::DropOnly:
            dropOnDropOnly(*dragged, *source);
            break;
        case CellType::Swap:
            dropOnSwap(*dragged, *source);
            break;
        case CellType::DragOnly:
            break;
        }
    }

    // What left every cell is gone for good, unless it never sat in one.
    if (Item* stillThere = presentItem(drag.draggedItem); source && stillThere && !stillThere->GetCell())
        stillThere->owner().requestRemoval();
    UpdateMyItem();
    UpdateBackgroundState();
    if (source) {
        source->UpdateMyItem();
        source->UpdateBackgroundState();
    }
}

// Denied or not, a drop here solves level 8; only a granted one places the item.
void DragAndDropCell_level8::dropOnDropOnly(Item& dragged, Cell& source)
{
    const Descriptor asked = request(dragged, source, *this);
    if (asked->permission)
        PlaceItem(&dragged);
    progress::completeLevel(engine(), kNextLevel);
}

void DragAndDropCell_level8::dropOnSwap(Item& dragged, Cell& source)
{
    UpdateMyItem();
    const CellType sourceType = source.cellType;
    const Descriptor asked = request(dragged, source, *this);
    if (!asked->permission)
        return;
    if (sourceType != CellType::Swap) {
        PlaceItem(&dragged);
        return;
    }
    Item* held = presentItem(myDadItem);
    if (!held) {
        PlaceItem(&dragged);
        return;
    }
    // The item already here would go the other way: that is a request of its own.
    const Descriptor askedBack = request(*held, *this, source);
    if (askedBack->permission)
        SwapItems(&source, this);
    else
        PlaceItem(&dragged);
}

void DragAndDropCell_level8::PlaceItem(Item* item)
{
    if (!item) {
        UpdateBackgroundState();
        return;
    }
    DestroyItem();
    myDadItem = {};
    // An unlimited source keeps its item and hands out a copy under the same name.
    if (Cell* from = item->GetCell(); from && from->unlimitedSource) {
        GameObject& copy = gameObject().world().copy(item->owner(), nullptr, CopyPlacement::KeepLocalPlacement);
        copy.setName(item->owner().name());
        item = copy.component<Item>();
    }
    settle(*item, *this);
    myDadItem = ComponentRef<Item>(*item);
    UpdateBackgroundState();
}

void DragAndDropCell_level8::DestroyItem()
{
    UpdateMyItem();
    if (Item* held = presentItem(myDadItem)) {
        DropEventDescriptor desc;
        desc.triggerType = TriggerType::ItemWillBeDestroyed;
        desc.item = ComponentRef<Item>(*held);
        desc.sourceCell = desc.destinationCell = self();
        desc.permission = false;
        SendNotification(&desc);
        // A listener may have destroyed it already.
        if (Item* still = presentItem(desc.item))
            still->owner().requestRemoval();
    }
    myDadItem = {};
    UpdateBackgroundState();
}

void DragAndDropCell_level8::SwapItems(Cell* firstCell, Cell* secondCell)
{
    if (!firstCell || !secondCell)
        return;
    Item* first = presentItem(firstCell->myDadItem);
    Item* second = presentItem(secondCell->myDadItem);
    if (first)
        settle(*first, *secondCell);
    if (second)
        settle(*second, *firstCell);
    firstCell->UpdateMyItem();
    secondCell->UpdateMyItem();
    firstCell->UpdateBackgroundState();
    secondCell->UpdateBackgroundState();
}

void DragAndDropCell_level8::AddItem(Item* newItem)
{
    if (!newItem)
        return;
    const ComponentRef<Item> added(*newItem);
    PlaceItem(newItem);
    DropEventDescriptor desc;
    desc.triggerType = TriggerType::ItemAdded;
    desc.item = added;
    desc.sourceCell = desc.destinationCell = self();
    desc.permission = false;
    SendNotification(&desc);
}

void DragAndDropCell_level8::OnAnyItemDragStart(Item& item)
{
    UpdateMyItem();
    Item* held = presentItem(myDadItem);
    if (!held)
        return;
    held->MakeRaycast(false);
    // The icon is hidden from the drag's first moment, so nothing leaves this cell.
    if (held == &item && cellType == CellType::DropOnly)
        setActive(dragState().icon, false);
}

void DragAndDropCell_level8::OnAnyItemDragEnd(Item&)
{
    UpdateMyItem();
    if (Item* held = presentItem(myDadItem))
        held->MakeRaycast(true);
    UpdateBackgroundState();
}

}
