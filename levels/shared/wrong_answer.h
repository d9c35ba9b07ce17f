#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/input/pointer_handlers.h"

#include <optional>
#include <string>

namespace sidethink {

class Engine;
class GameObject;

// The "no" of every wrong answer: what was answered shakes, wide enough to see on a
// phone, and a soft thud sounds. Only how the level looks and sounds; the level's
// own rules decide what a wrong answer changes.
void sayNo(Engine& engine, const GameObject& answered);

// A level picture that is a wrong answer, the trap a new player taps first: a tap on
// it shakes the picture and thuds softly, so the player sees the tap was heard. It
// changes nothing else; the level judges only its right answer.
class WrongAnswer final : public Behaviour, public PointerDownHandler {
public:
    static constexpr ContentName kTypeName = "WrongAnswer";

    void onPointerDown(const PointerEvent&) override;

    // What is wrong with the mark on this object, for the content check: it belongs
    // on a picture that catches the tap, with nothing on it or above it that takes a
    // tap as well, since the mark would take the press from it.
    static std::optional<std::string> misplaced(const GameObject& marked);
};

}
