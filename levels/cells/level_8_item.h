#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/canvas.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sidethink {

class DragAndDropCell_level8;

// A picture that sits in a cell and can be dragged to another. While it is dragged
// it stays where it is: a copy of its picture, the icon, follows the finger on a
// drag canvas of its own above the scene, and the cell it is dropped on decides
// what moves.
class DragAndDropItem_level8 final : public Behaviour, public DragHandler {
public:
    static constexpr ContentName kTypeName = "DragAndDropItem_level8";

    static void describe(ClassBuilder<DragAndDropItem_level8>&) { }

    using DragEvent = std::function<void(DragAndDropItem_level8&)>;

    // Subscribers are told in the order they subscribed; one may leave while the
    // event is raised, and then it is not told.
    class ItemDragEvent {
    public:
        void subscribe(const void* subscriber, DragEvent callback);
        void unsubscribe(const void* subscriber);
        void raise(DragAndDropItem_level8& item);

    private:
        struct Subscription {
            const void* subscriber;
            DragEvent callback;
        };
        std::vector<Subscription> m_subscriptions;
    };

    // The one drag the items of a world allow. Every item and cell of the world
    // shares it, but it lives in the world (World::sharedState), not in statics, so
    // two engines in one process never share a drag. Scene objects are held by
    // handle: the canvas and the icon go with their scene.
    struct DragState {
        // While true, drags do not begin; nothing in the game sets it.
        bool dragDisabled = false;
        ComponentRef<DragAndDropItem_level8> draggedItem;
        ObjectRef icon;
        // Unset when the dragged item sat in no cell.
        ComponentRef<DragAndDropCell_level8> sourceCell;
        // The pointer that owns the drag, so another finger cannot drop or end it.
        std::int32_t dragPointer = 0;
        ItemDragEvent OnItemDragStartEvent;
        ItemDragEvent OnItemDragEndEvent;
        ComponentRef<Canvas> canvas;

        bool dragging() const { return draggedItem.object().isSet(); }
    };

    static constexpr std::string_view canvasName = "DragAndDropCanvas";
    static constexpr std::int32_t canvasSortOrder = 100;

    static DragState& dragState(World& world) { return world.sharedState<DragState>(); }

    // The first cell on the item's object or among its ancestors, or null.
    DragAndDropCell_level8* GetCell() const;
    // Whether the item's picture catches the pointer; nothing without a picture.
    void MakeRaycast(bool condition);

    void onCreated() override;
    void onDisabled() override;
    void onDragBegin(const PointerEvent& event) override;
    void onDragMove(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;

private:
    DragState& state() const { return dragState(gameObject().world()); }
    void ResetConditions();
};

// The item a handle names, unless it is gone or on its way out: an item whose
// removal was asked for no longer counts, though its object lasts to the frame's end.
DragAndDropItem_level8* presentItem(const ComponentRef<DragAndDropItem_level8>& item);

}
