#include "levels/drag/level_7.h"

#include "progress/progress.h"

namespace sidethink {

void drag_level7::onSceneStart()
{
    setUp();
    m_y = gameObject().worldPosition().y;
}

// The height is pulled back once a frame, so a slanted drag may show its vertical
// part for one frame. The test runs with or without a finger on the slider.
void drag_level7::onFrame()
{
    const Vec3 now = gameObject().worldPosition();
    gameObject().setWorldPosition({ now.x, m_y, now.z });
    if (gameObject().worldPosition().x <= kSolvedAtOrLeftOfX) {
        setActive(mouseBefore, false);
        setActive(mouseAfter, true);
        progress::completeLevel(engine(), 8);
    }
}

}
