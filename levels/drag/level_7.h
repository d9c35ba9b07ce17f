#pragma once

#include "levels/drag/drag_follower.h"

// The level-7 slider: a follower held at its starting height, so it only slides
// sideways, that solves the level once pushed far enough to the left.
namespace sidethink {

class drag_level7 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "drag_level7";

    static void describe(ClassBuilder<drag_level7>& d) { describeFollower(d); }

    // World x at or left of which the slider has been pushed far enough.
    static constexpr float kSolvedAtOrLeftOfX = 90;

    // Set up when the scene starts, not at creation.
    void onCreated() override { }
    void onSceneStart() override;
    void onFrame() override;

private:
    float m_y = 0;
};

}
