#include "screens/celebration.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

// A skipped level is no solve: its caption still eases in, without the party.
void Celebration::onSceneStart()
{
    if (const GameObject* shown = caption.get())
        engine().effects().easeIn(*shown);
    if (engine().scenes().handOver() == progress::kSkippedHandOver)
        return;
    engine().effects().confetti();
    engine().soundEffects().play(SoundEffect::Cheer);
}

}
