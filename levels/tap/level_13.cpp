#include "levels/tap/level_13.h"

#include "levels/shared/wrong_answer.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void level13::eatMushroom()
{
    m_shouldJump = true;
    if (GameObject* eaten = mushroom.get())
        eaten->requestRemoval();
    setActive(catB, false);
    setActive(catA, true);
}

void level13::jump()
{
    if (m_shouldJump)
        progress::completeLevel(engine(), 14);
    else {
        engine().log().write("daha yemedin");
        // Too hungry to jump: the cat shakes its head, which changes nothing.
        if (const GameObject* hungry = catB.get())
            sayNo(engine(), *hungry);
    }
}

}
