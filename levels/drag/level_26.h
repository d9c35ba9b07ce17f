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
        d.field("baloon", &drop_level26::baloon).required()
            .field("manB", &drop_level26::manB).required()
            .field("womanB", &drop_level26::womanB).required()
            .field("manA", &drop_level26::manA).required()
            .field("womanA", &drop_level26::womanA).required();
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
