#pragma once

#include "levels/drag/drop_target.h"
#include "levels/drag/touch_follow.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

// The balloon drop: the dropped object becomes a balloon and the couple's picture
// changes. It passes level 3, since the scene that carries it is level 2.
namespace sidethink {

// The solved picture, the same whichever way the balloon puzzle is solved: the drop
// here or the touch-follow form (`drag_level26`).
struct Level26Picture {
    template<typename C>
    static void describePicture(ClassBuilder<C>& d)
    {
        d.template field<ObjectRef>("baloon", &C::baloon).required()
            .template field<ObjectRef>("manB", &C::manB).required()
            .template field<ObjectRef>("womanB", &C::womanB).required()
            .template field<ObjectRef>("manA", &C::manA).required()
            .template field<ObjectRef>("womanA", &C::womanA).required();
    }

    void show() const;

    ObjectRef baloon;
    ObjectRef manB;
    ObjectRef womanB;
    ObjectRef manA;
    ObjectRef womanA;
};

class drop_level26 final : public DropTarget, public Level26Picture {
public:
    static constexpr ContentName kTypeName = "drop_level26";

    static void describe(ClassBuilder<drop_level26>& d) { describePicture(d); }

private:
    void onDropped(GameObject& dropped) override;
};

// The touch-follow form named for level 26, showing the same picture; unlike the
// drop, it passes level 27.
class drag_level26 final : public TouchFollowLevel, public Level26Picture {
public:
    static constexpr ContentName kTypeName = "drag_level26";

    static void describe(ClassBuilder<drag_level26>& d)
    {
        describeColliders(d);
        describePicture(d);
    }

private:
    void showSolved() override { show(); }
    std::int32_t nextLevel() const override { return 27; }
};

// Level 2's own script, which does nothing; the scene may carry it beside the drop.
class level_2 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level_2";

    void onSceneStart() override { }
    void onFrame() override { }
};

}
