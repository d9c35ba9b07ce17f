/*
 * Places the collider in the world: at an owner scale of 2, a width of 100 gives an x extent of
 * 100.
 */
#include "platform/physics/box_collider.h"

#include "platform/scene/game_object.h"

namespace sidethink {

Bounds BoxCollider2D::worldBounds() const
{
    const float scale = owner().worldScale();
    const Vec3 position = owner().worldPosition();
    return { { position.x + offset.x * scale, position.y + offset.y * scale, position.z }, { size.x * scale / 2, size.y * scale / 2, 0 } };
}

}
