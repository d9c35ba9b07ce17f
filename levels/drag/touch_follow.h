#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

#include <cstdint>

// The levels solved by bringing one box onto another with a finger: the script's
// object follows the first finger every frame, and any frame in which the two
// colliders' boxes overlap solves the level. That test has no memory: every
// overlapping frame solves it again, and the first run to finish leaves the scene.
// Each form is in the file of the scene that carries its level's drop target
// (`drag_level9` in level_9.h, `drag_level26` in level_2.h), and `drag_level5`, which
// Level 8's scene carries, in level_8.h.
namespace sidethink {

class GameObject;
class Input;

// The follow step the touch-follow levels share: while the first finger in the list
// of current touches rests on the screen or moves, the object is put right under it
// (the finger's screen pixels taken as the world position, z = 0, which is where a
// screen-overlay canvas draws it). A finger that only just came down, or has just
// been lifted or cancelled, moves nothing; nor does any later finger.
namespace touch_follow {

void followFirstTouch(GameObject& object, const Input& input);

// Whether the two colliders' world boxes overlap; boxes that only touch do. A
// collider that is gone or was never set overlaps nothing.
bool overlap(const ComponentRef<BoxCollider2D>& first, const ComponentRef<BoxCollider2D>& second);

}

// The touch-follow levels 9, 19, 20 and 26: they find the colliders on two objects
// when the scene starts and, on an overlap, show the solved picture and pass the
// level 2 seconds later.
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

}
