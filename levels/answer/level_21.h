#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"

#include <string>

namespace sidethink {

// Level 21's letter keys: each key replaces the entry, so the label holds only the
// last letter pressed.
class level21 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level21";

    static void describe(ClassBuilder<level21>& d)
    {
        d.field("text", &level21::text).required()
            .operation("type", &level21::type)
            .operation("check", &level21::check);
    }

    ComponentRef<Text> text;

    void type(const std::string& letter);
    void check();
};

}
