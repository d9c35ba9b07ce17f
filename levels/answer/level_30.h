#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"

#include <cstdint>

namespace sidethink {

// The last level's counter. Solving it ends the game on "Finish" and leaves the
// stored level alone, so Play returns to level 30.
class level30 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level30";

    static void describe(ClassBuilder<level30>& d)
    {
        d.field("text", &level30::text).required();
        d.operation("increase", &level30::increase).operation("decrease", &level30::decrease).operation("submit", &level30::submit);
    }

    ComponentRef<Text> text;

    void increase();
    void decrease();
    void submit();

private:
    std::int32_t m_count = 0;
};

}
