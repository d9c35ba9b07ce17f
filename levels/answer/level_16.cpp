#include "levels/answer/level_16.h"

#include "levels/shared/wrong_answer.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

#include <array>

namespace sidethink {

ObjectRef& level16::object(std::int32_t number)
{
    static constexpr std::array<ObjectRef level16::*, kObjectCount> kInOrder { &level16::obj1, &level16::obj2, &level16::obj3, &level16::obj4,
        &level16::obj5, &level16::obj6, &level16::obj7 };
    return this->*kInOrder[static_cast<std::size_t>(number - 1)];
}

void level16::click(std::int32_t id)
{
    if (m_turn < 1 || m_turn > kObjectCount)
        return;
    if (id != m_turn) {
        incorrect();
        // Out of turn: every card is back, and the one tapped shakes its "no".
        if (id >= 1 && id <= kObjectCount)
            if (const GameObject* tapped = object(id).get())
                sayNo(engine(), *tapped);
        return;
    }
    setActive(object(m_turn), false);
    if (m_turn < kObjectCount) {
        ++m_turn;
        correct();
    } else {
        correct();
        finish();
    }
}

void level16::correct() { setActive(question, false); }

void level16::incorrect()
{
    m_turn = 1;
    setActive(question, true);
    for (std::int32_t number = 1; number <= kObjectCount; ++number)
        setActive(object(number), true);
}

void level16::finish() { progress::completeLevel(engine(), 17); }

}
