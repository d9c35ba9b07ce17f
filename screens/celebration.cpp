#include "screens/celebration.h"

#include "platform/loop/engine.h"

namespace sidethink {

void Celebration::onSceneStart()
{
    engine().effects().confetti();
    engine().soundEffects().play(SoundEffect::Cheer);
    if (const GameObject* shown = caption.get())
        engine().effects().easeIn(*shown);
}

}
