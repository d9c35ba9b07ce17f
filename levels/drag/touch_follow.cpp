#include "levels/drag/touch_follow.h"

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "progress/progress.h"

namespace sidethink {

namespace {

ComponentRef<BoxCollider2D> colliderOf(const ObjectRef& object)
{
    GameObject* found = object.get();
    BoxCollider2D* collider = found ? found->component<BoxCollider2D>() : nullptr;
    return collider ? ComponentRef<BoxCollider2D>(*collider) : ComponentRef<BoxCollider2D>();
}

}

namespace touch_follow {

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

void TouchFollowLevel::onSceneStart()
{
    m_c1_c = colliderOf(c1);
    m_c2_c = colliderOf(c2);
}

void TouchFollowLevel::onFrame()
{
    touch_follow::followFirstTouch(gameObject(), engine().input());
    if (touch_follow::overlap(m_c1_c, m_c2_c))
        start(wait());
}

Sequence TouchFollowLevel::wait()
{
    showSolved();
    co_await waitSeconds(kSolvedPictureSeconds);
    progress::completeLevel(engine(), nextLevel());
}

}
