#pragma once

#include "levels/drag/drop_target.h"
#include "platform/scene/object_ref.h"

// Level 20: the right thing dropped in place brings the sheep.
namespace sidethink {

class drop_level20 final : public DropTarget {
public:
    static void describe(ClassBuilder<drop_level20>& d) { d.field("sheep", &drop_level20::sheep).required(); }

    ObjectRef sheep;

private:
    void onDropped(GameObject& dropped) override;
};

}
