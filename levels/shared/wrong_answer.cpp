#include "levels/shared/wrong_answer.h"

#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace sidethink {

namespace {

// Whether something on the object other than its mark hears a tap.
bool takesTap(const GameObject& object)
{
    for (const auto& component : object.components()) {
        Component* part = component.get();
        if (dynamic_cast<WrongAnswer*>(part))
            continue;
        if (dynamic_cast<Button*>(part) || dynamic_cast<PointerDownHandler*>(part) || dynamic_cast<DragHandler*>(part) || dynamic_cast<DropHandler*>(part))
            return true;
    }
    return false;
}

}

void sayNo(Engine& engine, const GameObject& answered)
{
    engine.effects().wobble(answered);
    engine.soundEffects().play(SoundEffect::Thud);
}

void WrongAnswer::onPointerDown(const PointerEvent&)
{
    sayNo(engine(), gameObject());
}

std::optional<std::string> WrongAnswer::misplaced(const GameObject& marked)
{
    const Image* image = marked.ui().image;
    if (!image || !image->raycastTarget)
        return "a wrong answer is a picture that catches the tap; this object has none";
    for (const GameObject* object = &marked; object; object = object->parent())
        if (takesTap(*object))
            return "\"" + object->name() + "\" takes the tap too; a wrong answer's mark goes only where nothing else does";
    return std::nullopt;
}

}
