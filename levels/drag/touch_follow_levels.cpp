#include "levels/drag/touch_follow_levels.h"

#include "levels/drag/touch_follow.h"
#include "platform/loop/engine.h"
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

void drag_level5::onFrame()
{
    touch_follow::followFirstTouch(gameObject(), engine().input());
    if (touch_follow::overlap(c1, c2))
        progress::completeLevel(engine(), 9);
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

void drag_level20::showSolved() { setActive(sheep, true); }

}
