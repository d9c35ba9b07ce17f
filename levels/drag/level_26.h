#pragma once

#include "levels/drag/drag_follower.h"
#include "platform/scene/object_ref.h"

// The cloud level: three clouds, each dragged into its own strip of sky. A cloud
// that has once been in its zone is remembered in the preference store, across
// visits too, and the level is solved once all three have been.
namespace sidethink {

// A cloud lets pointer hits pass while it is dragged, like every other follower:
// a second finger pressing where the flying cloud is then picks up the cloud
// beneath it, instead of grabbing the same cloud twice and making it jump by both
// fingers' movements away from each of them.
class drag_drop_level2 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "drag_drop_level2";

    static void describe(ClassBuilder<drag_drop_level2>& d) { describeFollower(d); }

    void onCreated() override;
    void onFrame() override;
    // Let go where it serves nobody, and never yet where it should be, a cloud is
    // told "no".
    void onDragEnd(const PointerEvent& event) override;
};

class correctChecker_level2 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "correctChecker_level2";

    static void describe(ClassBuilder<correctChecker_level2>& d)
    {
        d.field("before", &correctChecker_level2::before).required()
            .field("after", &correctChecker_level2::after).required();
    }

    ObjectRef before;
    ObjectRef after;

    void onFrame() override;
    Sequence correct();
};

}
