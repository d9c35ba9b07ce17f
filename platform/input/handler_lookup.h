#pragma once

#include "platform/scene/game_object.h"

namespace sidethink {

// Whether one of the object's components takes a kind of pointer event
// (PointerDownHandler, DragHandler, DropHandler).
template<typename Handler>
bool hasHandler(const GameObject& object)
{
    for (auto& component : object.components())
        if (dynamic_cast<Handler*>(component.get()))
            return true;
    return false;
}

// The first object, from `hit` up through its ancestors, with a handler of that kind:
// the one a pointer event on `hit` goes to.
template<typename Handler>
GameObject* firstWithHandler(GameObject* hit)
{
    for (GameObject* object = hit; object; object = object->parent())
        if (hasHandler<Handler>(*object))
            return object;
    return nullptr;
}

}
