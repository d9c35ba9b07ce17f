#include "levels/cells/level_8.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "progress/progress.h"

#include <string>
#include <vector>

namespace sidethink {

namespace {

using Cell = DragAndDropCell_level8;
using TriggerType = Cell::TriggerType;

constexpr std::int32_t kNextLevel = 9;

// The unit at or above a cell. Cells under a unit always find one; a name is still
// given for any other, so a stray notification cannot crash the log.
std::string unitName(const ComponentRef<Cell>& cell)
{
    Cell* found = cell.get();
    auto* unit = found ? found->owner().componentInParent<DummyControlUnit_level8>() : nullptr;
    return unit ? unit->owner().name() : std::string();
}

std::string itemName(const ComponentRef<DragAndDropItem_level8>& item)
{
    const DragAndDropItem_level8* found = item.get();
    return found ? found->owner().name() : std::string();
}

std::vector<Cell*> cellsUnder(const GameObject& unit)
{
    std::vector<Cell*> cells;
    unit.componentsInChildren(cells);
    return cells;
}

}

void DummyControlUnit_level8::OnSimpleDragAndDropEvent(Cell::DropEventDescriptor& desc)
{
    const std::string source = unitName(desc.sourceCell);
    const std::string destination = unitName(desc.destinationCell);
    const std::string item = itemName(desc.item);
    std::string line;
    switch (desc.triggerType) {
    case TriggerType::DropRequest:
        line = "Request " + item + " from " + source + " to " + destination;
        break;
    case TriggerType::DropEventEnd:
        line = (desc.permission ? "Successful drop " : "Denied drop ") + item + " from " + source + " to " + destination;
        break;
    case TriggerType::ItemAdded:
        line = "Item " + item + " added into " + destination;
        break;
    case TriggerType::ItemWillBeDestroyed:
        line = "Item " + item + " will be destroyed from " + source;
        break;
    default:
        line = "Unknown drag and drop event";
        break;
    }
    engine().log().write(line);
}

void DummyControlUnit_level8::AddItemInFreeCell(DragAndDropItem_level8* item)
{
    if (!item)
        return;
    for (Cell* cell : cellsUnder(gameObject())) {
        if (cell->GetItem())
            continue;
        // The copy starts outside any cell, so nothing is copied twice.
        GameObject& copy = gameObject().world().copy(item->owner(), nullptr, CopyPlacement::KeepLocalPlacement);
        cell->AddItem(copy.component<DragAndDropItem_level8>());
        return;
    }
}

void DummyControlUnit_level8::RemoveFirstItem()
{
    for (Cell* cell : cellsUnder(gameObject())) {
        if (cell->GetItem()) {
            cell->RemoveItem();
            return;
        }
    }
}

void drop_level8::correct()
{
    progress::completeLevel(engine(), kNextLevel);
}

void drop_level8::onDrop(const PointerEvent& event)
{
    if (event.pointerDrag)
        correct();
    else
        engine().log().write("noluo");
}

void drag_level8::correct()
{
    engine().log().write("q8 correct");
}

void drag_level8::onTriggerEnter2D(BoxCollider2D& other)
{
    if (other.owner().name() == "cat_collider")
        correct();
}

void drag_level5::onFrame()
{
    touch_follow::followFirstTouch(gameObject(), engine().input());
    if (touch_follow::overlap(c1, c2))
        progress::completeLevel(engine(), kNextLevel);
}

}
