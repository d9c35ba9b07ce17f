#include "levels/drag/touch_follow.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"

namespace sidethink::touch_follow {

void followFirstTouch(GameObject& object, const Input& input)
{
    if (input.touchCount() == 0)
        return;
    const Touch& first = input.touches().front();
    if (first.phase == TouchPhase::Stationary || first.phase == TouchPhase::Moved)
        object.setWorldPosition({ first.position.x, first.position.y, 0 });
}

bool overlap(const ComponentRef<BoxCollider2D>& first, const ComponentRef<BoxCollider2D>& second)
{
    const BoxCollider2D* a = first.get();
    const BoxCollider2D* b = second.get();
    return a && b && a->worldBounds().overlaps(b->worldBounds());
}

}
