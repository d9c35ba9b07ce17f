#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/input/pointer_handlers.h"
#include "platform/scene/game_object.h"

namespace sidethink {

// A UI object that solves its level when a dragged object is let go over it. Any
// dragged object counts; a drop that carries none (a plain press released there)
// is ignored.
class DropTarget : public Behaviour, public DropHandler {
public:
    void onDrop(const PointerEvent& event) final
    {
        if (GameObject* dropped = event.pointerDrag.get())
            onDropped(*dropped);
    }

protected:
    virtual void onDropped(GameObject& dropped) = 0;
};

}
