#pragma once

#include "levels/cells/level_8_item.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"
#include "platform/input/pointer_handlers.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace sidethink {

// A slot on the screen that holds at most one item, as a child. A drop on it moves,
// swaps, copies or refuses the dragged item, depending on both cells' types, and
// every step is announced up the hierarchy as "OnSimpleDragAndDropEvent", where a
// listener may log it or deny a request.
class DragAndDropCell_level8 final : public Behaviour, public DropHandler {
public:
    static constexpr ContentName kTypeName = "DragAndDropCell_level8";

    static void describe(ClassBuilder<DragAndDropCell_level8>& d);

    static constexpr std::string_view kNotification = "OnSimpleDragAndDropEvent";

    enum class CellType : std::int32_t {
        Swap = 0,     // dragged from; takes drops: placed, or swapped with another Swap cell
        DropOnly = 1, // never dragged from; a drop is placed and solves level 8
        DragOnly = 2, // dragged from; takes no drops
    };

    enum class TriggerType : std::int32_t {
        DropRequest = 0,
        DropEventEnd = 1,
        ItemAdded = 2,
        ItemWillBeDestroyed = 3,
    };

    // One step of a drop, passed by reference: a request and that drop's later end
    // notification are the same descriptor, so the end still carries the answer.
    class DropEventDescriptor {
    public:
        TriggerType triggerType = TriggerType::DropRequest;
        // For ItemAdded and ItemWillBeDestroyed both are the announcing cell.
        ComponentRef<DragAndDropCell_level8> sourceCell;
        ComponentRef<DragAndDropCell_level8> destinationCell;
        ComponentRef<DragAndDropItem_level8> item;
        // A request's answer: true unless a listener denies.
        bool permission = false;
    };

    // "Functional type of this cell"
    CellType cellType = CellType::Swap;
    // "Sprite color for empty cell"
    Color empty;
    // "Sprite color for filled cell"
    Color full;
    // "This cell has unlimited amount of items": what is dragged out is a copy.
    bool unlimitedSource = false;
    // The cell's item as last refreshed by UpdateMyItem.
    ComponentRef<DragAndDropItem_level8> myDadItem;

    void UpdateMyItem();
    void UpdateBackgroundState();
    DragAndDropItem_level8* GetItem() const { return myDadItem.get(); }
    void AddItem(DragAndDropItem_level8* newItem);
    void RemoveItem() { DestroyItem(); }
    // Uses only its arguments: the items of the two cells change places.
    void SwapItems(DragAndDropCell_level8* firstCell, DragAndDropCell_level8* secondCell);

    void onEnabled() override;
    void onDisabled() override;
    void onDrop(const PointerEvent& event) override;

private:
    using Descriptor = std::shared_ptr<DropEventDescriptor>;

    DragAndDropItem_level8::DragState& dragState() const { return DragAndDropItem_level8::dragState(gameObject().world()); }
    ComponentRef<DragAndDropCell_level8> self() { return ComponentRef<DragAndDropCell_level8>(*this); }
    Descriptor request(DragAndDropItem_level8& item, DragAndDropCell_level8& source, DragAndDropCell_level8& destination);

    void dropOnDropOnly(DragAndDropItem_level8& dragged, DragAndDropCell_level8& source);
    void dropOnSwap(DragAndDropItem_level8& dragged, DragAndDropCell_level8& source);

    void PlaceItem(DragAndDropItem_level8* item);
    void DestroyItem();
    void SendNotification(DropEventDescriptor* desc);
    bool SendRequest(DropEventDescriptor* desc);
    Sequence NotifyOnDragEnd(Descriptor desc);
    void OnAnyItemDragStart(DragAndDropItem_level8& item);
    void OnAnyItemDragEnd(DragAndDropItem_level8& item);
};

}
