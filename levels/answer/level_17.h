#pragma once

#include "levels/drag/drag_follower.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "levels/answer/answer_label.h"
#include "platform/ui/text.h"

#include <cstdint>

namespace sidethink {

// Level 17's keypad: a wrong answer wipes the entry, so the next key starts afresh.
class level17 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level17";

    static void describe(ClassBuilder<level17>& d)
    {
        d.field("text", &level17::text).required();
        d.operation("key", &level17::key).operation("clear", &level17::clear).operation("submit", &level17::submit).operation("correct", &level17::correct);
    }

    ComponentRef<Text> text;

    void onCreated() override { m_fit.remember(text); }
    void onLateFrame() override { m_fit.fit(text); }

    void key(std::int32_t digit);
    void clear();
    void submit();
    void correct();

private:
    answer::EntryFit m_fit;
};

// Level 17's movable picture piece, the curtain: a plain drag follower.
class drag_level17 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "drag_level17";

    static void describe(ClassBuilder<drag_level17>& d) { describeFollower(d); }
};

}
