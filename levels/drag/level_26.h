#pragma once

#include "levels/drag/drop_target.h"
#include "platform/scene/object_ref.h"

// The balloon drop: the dropped object becomes a balloon and the couple's picture
// changes. It passes level 3, since the scene that carries it is level 2.
namespace sidethink {

class drop_level26 final : public DropTarget {
public:
    static void describe(ClassBuilder<drop_level26>& d)
    {
        d.field("baloon", &drop_level26::baloon).field("manB", &drop_level26::manB).field("womanB", &drop_level26::womanB);
        d.field("manA", &drop_level26::manA).field("womanA", &drop_level26::womanA);
    }

    ObjectRef baloon;
    ObjectRef manB;
    ObjectRef womanB;
    ObjectRef manA;
    ObjectRef womanA;

private:
    void onDropped(GameObject& dropped) override;
};

}
