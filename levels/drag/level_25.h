#pragma once

#include "levels/drag/drag_follower.h"
#include "levels/drag/drop_target.h"
#include "platform/ui/animation.h"
#include "platform/scene/object_ref.h"

#include <utility>

// The cooker level: food dropped on a cooker that is switched on draws the rat
// out after a while, and that solves it. A drop on the cold cooker is forgotten.
namespace sidethink {

class drop_level25;

// The cheese. Let go anywhere but on the hot cooker, it is told "no": nothing will
// come for it there, and the player should not wait to find that out.
class drag_level25 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "drag_level25";

    static void describe(ClassBuilder<drag_level25>& d)
    {
        describeFollower(d);
        d.field("cooker", &drag_level25::cooker);
    }

    // The cooker it may be dropped on; without one, no drop is answered.
    ObjectRef cooker;

    void onDragEnd(const PointerEvent& event) override;
};

class drop_level25 final : public DropTarget {
public:
    static constexpr ContentName kTypeName = "drop_level25";

    static void describe(ClassBuilder<drop_level25>& d)
    {
        d.field("rat", &drop_level25::rat).required()
            .field("anim", &drop_level25::anim).required()
            .field("cookerOpen", &drop_level25::cookerOpen)
            .field("heat", &drop_level25::heat).required();
        d.operation("turnOnCooker", &drop_level25::turnOnCooker).operation("cooker", &drop_level25::cooker).operation("correct", &drop_level25::correct);
    }

    ObjectRef rat;
    ComponentRef<Animation> anim;
    bool cookerOpen = false;
    // What shows the player that the cooker is on: hidden until the switch is pressed.
    ObjectRef heat;

    // Bound to the cooker's switch; nothing switches it off again.
    void turnOnCooker();
    // Every call with the cooker on starts a run of its own; the first run to end wins.
    void cooker();
    Sequence wait();
    void correct();

    // Whether the release that just ended a drag dropped something on the hot
    // cooker; asked once, by the dragged food, right after the drop.
    bool takeHotDrop() { return std::exchange(m_hotDrop, false); }

private:
    void onDropped(GameObject&) override;

    bool m_hotDrop = false;
};

// Level 25's own script, which does nothing.
class level25 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level25";
};

}
