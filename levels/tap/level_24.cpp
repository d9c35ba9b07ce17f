#include "levels/tap/level_24.h"

#include "platform/loop/engine.h"

namespace sidethink {

void level24::onFrame()
{
    GameObject* walker = cat.get();
    if (!walker)
        return;
    const Vec3 position = walker->worldPosition();
    const float step = kWalkSpeed * static_cast<float>(engine().deltaTime());
    walker->setWorldPosition({ position.x + step, position.y, position.z });
}

}
