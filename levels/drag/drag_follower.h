#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/rect_transform.h"

namespace sidethink {

// A UI object the player drags with a finger. It moves by exactly the pointer's
// movement, turned from screen pixels into its canvas's units, so it stays under
// the finger on any canvas. While it is dragged its group lets pointer hits pass,
// so the drop lands on whatever lies beneath. It stays where it is let go, except
// where a press could never pick it up again: under a bar's button or the banner,
// which stay over the level and take every press there, it goes back to where it
// was picked up. The level classes derive from this and add their own step.
class DragFollower : public Behaviour, public PointerDownHandler, public DragHandler {
public:
    // Scenes set up the object when it is created; the level-7 slider waits for the scene.
    void onCreated() override { setUp(); }

    // Present so a press on the object stops here, and does nothing.
    void onPointerDown(const PointerEvent&) override { }
    void onDragBegin(const PointerEvent&) override;
    void onDragMove(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent&) override;

protected:
    // Every follower class names the same scene field.
    template<typename Follower>
    static void describeFollower(ClassBuilder<Follower>& d)
    {
        d.field("canvas", static_cast<ComponentRef<Canvas> Follower::*>(&DragFollower::canvas)).required();
    }

    void setUp();
    void setBlocksRaycasts(bool blocks);

private:
    bool coveredByAControl();

    ComponentRef<Canvas> canvas;
    ComponentRef<RectTransform> m_rectTransform;
    ComponentRef<CanvasGroup> m_canvasGroup;
    Vec2 m_pickedUpAt;
    CanvasOrder m_canvasOrder; // kept, so a release allocates nothing once it has grown
};

// The plain follower of the pieces that are dragged onto a drop target, in the
// scenes of levels 2, 3, 9, 19 and 20; the target's script decides what a drop does.
class drag_level3 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "drag_level3";

    static void describe(ClassBuilder<drag_level3>& d) { describeFollower(d); }
};

}
