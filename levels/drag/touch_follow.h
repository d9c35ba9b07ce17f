#pragma once

#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"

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

}
