#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

namespace sidethink {

// Level 13: the cat is too hungry to jump until it has eaten the mushroom. Eating
// swaps the hungry cat for the fed one for good; only a jump after that solves it.
class level13 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level13";

    static void describe(ClassBuilder<level13>& d)
    {
        d.field("mushroom", &level13::mushroom).required()
            .field("catB", &level13::catB).required()
            .field("catA", &level13::catA).required();
        d.operation("eatMushroom", &level13::eatMushroom).operation("jump", &level13::jump);
    }

    ObjectRef mushroom;
    ObjectRef catB;
    ObjectRef catA;

    void eatMushroom();
    void jump();

private:
    bool m_shouldJump = false;
};

}
