#include "levels/answer/level_4.h"

#include "progress/progress.h"

namespace sidethink {

namespace {

// Single precision on purpose: from empty, a hundred steps reach 0.9999993 and the
// hundred-and-first is clamped to exactly 1, which is what the steps test for.
constexpr float kFillStep = 0.01f;
constexpr double kSecondsToComplete = 4;

}

void level4::lineAnim()
{
    m_lineanim = true;
    start(correct());
}

void level4::onFrame()
{
    // A new step every frame, also once both are full: the steps themselves stop.
    if (m_lineanim)
        start(animationLine());
}

Sequence level4::animationLine()
{
    co_await waitEndOfFrame();
    Image* lineImage = line.get();
    Image* circleImage = circle.get();
    if (!lineImage || !circleImage || circleImage->fillAmount() == 1.0f)
        co_return;
    Image& growing = lineImage->fillAmount() == 1.0f ? *circleImage : *lineImage;
    growing.setFillAmount(growing.fillAmount() + kFillStep);
}

Sequence level4::correct()
{
    co_await waitSeconds(kSecondsToComplete);
    progress::completeLevel(engine(), 5);
}

}
