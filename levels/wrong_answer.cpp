#include "levels/wrong_answer.h"

#include "platform/loop/engine.h"

namespace sidethink {

void WrongAnswer::onPointerDown(const PointerEvent&)
{
    engine().effects().wobble(gameObject());
    engine().soundEffects().play(SoundEffect::Thud);
}

}
