#include "levels/drag/level_25.h"

#include "levels/shared/wrong_answer.h"
#include "progress/progress.h"

namespace sidethink {

namespace {

constexpr double kUntilRatSeconds = 3.0;
constexpr double kRatShownSeconds = 1.0;

}

void drag_level25::onDragEnd(const PointerEvent& event)
{
    DragFollower::onDragEnd(event);
    GameObject* pan = cooker.get();
    drop_level25* target = pan ? pan->component<drop_level25>() : nullptr;
    if (target && !target->takeHotDrop())
        sayNo(engine(), gameObject());
}

void drop_level25::onDropped(GameObject&)
{
    m_hotDrop = cookerOpen;
    cooker();
}

void drop_level25::turnOnCooker()
{
    cookerOpen = true;
    setActive(heat, true);
}

void drop_level25::cooker()
{
    if (cookerOpen)
        start(wait());
}

Sequence drop_level25::wait()
{
    co_await waitSeconds(kUntilRatSeconds);
    setActive(rat, true);
    if (Animation* animation = anim.get())
        animation->play();
    co_await waitSeconds(kRatShownSeconds);
    correct();
}

void drop_level25::correct() { progress::completeLevel(engine(), 26); }

}
