#pragma once

#include "levels/cells/level_8_cell.h"
#include "levels/drag/touch_follow.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/input/pointer_handlers.h"
#include "platform/physics/trigger_handler.h"

namespace sidethink {

// Sits above level 8's cells: logs every drag-and-drop notification they send up
// and denies nothing, and offers the scene's controls two ways to change the cells.
class DummyControlUnit_level8 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "DummyControlUnit_level8";

    static void describe(ClassBuilder<DummyControlUnit_level8>& d)
    {
        d.message(std::string(DragAndDropCell_level8::kNotification), &DummyControlUnit_level8::OnSimpleDragAndDropEvent);
        d.operation("RemoveFirstItem", &DummyControlUnit_level8::RemoveFirstItem);
    }

    // A copy of the item goes into the first cell that holds nothing, as last
    // refreshed; nothing when every cell is full.
    void AddItemInFreeCell(DragAndDropItem_level8* item);
    // The first cell that holds an item loses it; nothing when all are empty.
    void RemoveFirstItem();

private:
    void OnSimpleDragAndDropEvent(DragAndDropCell_level8::DropEventDescriptor& desc);
};

// Level 8's other solution: anything dragged and dropped here.
class drop_level8 final : public Behaviour, public DropHandler {
public:
    static constexpr ContentName kTypeName = "drop_level8";

    static void describe(ClassBuilder<drop_level8>& d) { d.operation("correct", &drop_level8::correct); }

    void correct();
    void onDrop(const PointerEvent& event) override;
};

// Only notes that the cat reached its trigger area; it solves nothing.
class drag_level8 final : public Behaviour, public TriggerHandler {
public:
    static constexpr ContentName kTypeName = "drag_level8";

    static void describe(ClassBuilder<drag_level8>& d) { d.operation("correct", &drag_level8::correct); }

    void correct();
    void onTriggerEnter2D(BoxCollider2D& other) override;
};

// The touch-follow form named for level 5, which Level 8's scene carries on its
// root object "Touch Follow": an overlap passes level 9 at once, with the colliders
// set in the scene.
class drag_level5 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "drag_level5";

    static void describe(ClassBuilder<drag_level5>& d)
    {
        d.field("c1", &drag_level5::c1).required()
            .field("c2", &drag_level5::c2).required();
    }

    ComponentRef<BoxCollider2D> c1;
    ComponentRef<BoxCollider2D> c2;

    void onFrame() override;
};

}
