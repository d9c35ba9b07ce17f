#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/input/pointer_handlers.h"

namespace sidethink {

// A level picture that is a wrong answer, the trap a new player taps first: a tap on
// it shakes the picture and thuds softly, so the player sees the tap was heard. It
// changes nothing else; the level judges only its right answer. It sits only on
// pictures that nothing else of the level takes a tap from.
class WrongAnswer final : public Behaviour, public PointerDownHandler {
public:
    void onPointerDown(const PointerEvent&) override;
};

}
