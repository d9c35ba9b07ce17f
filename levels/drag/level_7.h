#pragma once

#include "levels/drag/drag_follower.h"
#include "platform/scene/object_ref.h"

// The level-7 slider: a follower held at its starting height, so it only slides
// sideways, that solves the level once pushed far enough to the left. Then the mouse
// is shown at its door, running home while the solved level is in sight.
namespace sidethink {

class drag_level7 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "drag_level7";

    static void describe(ClassBuilder<drag_level7>& d)
    {
        describeFollower(d);
        d.field("mouseBefore", &drag_level7::mouseBefore).field("mouseAfter", &drag_level7::mouseAfter);
    }

    // World x at or left of which the slider has been pushed far enough.
    static constexpr float kSolvedAtOrLeftOfX = 90;

    // Set up when the scene starts, not at creation.
    void onCreated() override { }
    void onSceneStart() override;
    void onFrame() override;

    // The solved picture, if the scene has one: the mouse waiting, swapped for the
    // mouse at its door.
    ObjectRef mouseBefore;
    ObjectRef mouseAfter;

private:
    float m_y = 0;
};

}
