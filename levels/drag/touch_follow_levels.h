#pragma once

#include "levels/drag/level_19.h"
#include "levels/drag/level_26.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object_ref.h"

#include <cstdint>

// The levels solved by bringing one box onto another with a finger: the script's
// object follows the first finger every frame, and any frame in which the two
// colliders' boxes overlap solves the level. That test has no memory: every
// overlapping frame solves it again, and the first run to finish leaves the scene.
namespace sidethink {

// Level-completion at once, with the colliders set in the scene.
class drag_level5 final : public Behaviour {
public:
    static void describe(ClassBuilder<drag_level5>& d)
    {
        d.field("c1", &drag_level5::c1).required()
            .field("c2", &drag_level5::c2).required();
    }

    ComponentRef<BoxCollider2D> c1;
    ComponentRef<BoxCollider2D> c2;

    void onFrame() override;
};

// The four that find the colliders on two objects when the scene starts and, on an
// overlap, show the solved picture and pass the level 2 seconds later.
class TouchFollowLevel : public Behaviour {
public:
    static constexpr double kSolvedPictureSeconds = 2.0;

    ObjectRef c1;
    ObjectRef c2;

    void onSceneStart() override;
    void onFrame() override;
    Sequence wait();

protected:
    template<typename C>
    static void describeColliders(ClassBuilder<C>& d)
    {
        d.template field<ObjectRef>("c1", &C::c1).required().template field<ObjectRef>("c2", &C::c2).required();
    }

private:
    virtual void showSolved() { }
    virtual std::int32_t nextLevel() const = 0;

    ComponentRef<BoxCollider2D> m_c1_c;
    ComponentRef<BoxCollider2D> m_c2_c;
};

class drag_level9 final : public TouchFollowLevel {
public:
    static void describe(ClassBuilder<drag_level9>& d) { describeColliders(d); }

private:
    std::int32_t nextLevel() const override { return 10; }
};

class drag_level19 final : public TouchFollowLevel, public Level19Picture {
public:
    static void describe(ClassBuilder<drag_level19>& d)
    {
        describeColliders(d);
        describePicture(d);
    }

private:
    void showSolved() override { show(); }
    std::int32_t nextLevel() const override { return 20; }
};

class drag_level20 final : public TouchFollowLevel {
public:
    static void describe(ClassBuilder<drag_level20>& d)
    {
        describeColliders(d);
        d.field("sheep", &drag_level20::sheep).required();
    }

    ObjectRef sheep;

private:
    void showSolved() override;
    std::int32_t nextLevel() const override { return 21; }
};

class drag_level26 final : public TouchFollowLevel, public Level26Picture {
public:
    static void describe(ClassBuilder<drag_level26>& d)
    {
        describeColliders(d);
        describePicture(d);
    }

private:
    void showSolved() override { show(); }
    std::int32_t nextLevel() const override { return 27; }
};

}
