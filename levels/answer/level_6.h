#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"

#include <cstdint>

namespace sidethink {

// Level 6 has no confirm button: the number tapped is the answer at once.
class level6 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level6";

    static void describe(ClassBuilder<level6>& d)
    {
        d.field("text", &level6::text).required()
            .operation("changeNumber", &level6::changeNumber)
            .operation("correct", &level6::correct);
    }

    ComponentRef<Text> text;

    void changeNumber(std::int32_t chosen);
    void correct();
};

}
