#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "levels/answer/answer_label.h"
#include "platform/ui/text.h"

#include <cstdint>

namespace sidethink {

// The digit keypad of levels 15, 18 and 24. The keys write into the label, which is
// the whole of the entry; each scene's confirm button calls its own check.
class level15 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level15";

    static void describe(ClassBuilder<level15>& d)
    {
        d.field("text", &level15::text).required();
        d.operation("number", &level15::number)
            .operation("delete", &level15::deleteLast)
            .operation("check", &level15::check)
            .operation("check_level18", &level15::check_level18)
            .operation("check_level24", &level15::check_level24);
    }

    ComponentRef<Text> text;

    void onCreated() override { m_fit.remember(text); }
    void onLateFrame() override { m_fit.fit(text); }

    void number(std::int32_t digit);
    // Bound as "delete", a word C++ keeps for itself.
    void deleteLast();
    void check();
    void check_level18();
    void check_level24();

private:
    void completeWhen(std::string_view answer, std::int32_t nextLevel);

    answer::EntryFit m_fit;
};

}
