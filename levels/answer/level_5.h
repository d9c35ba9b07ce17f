#pragma once

#include "levels/drag/drag_follower.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"

#include <cstdint>

namespace sidethink {

// Level 5's counter: plus and minus step it by one, without bounds; submit judges it.
class counter_level5 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "counter_level5";

    static void describe(ClassBuilder<counter_level5>& d)
    {
        d.field("text", &counter_level5::text).required();
        d.operation("increaseCounter", &counter_level5::increaseCounter).operation("decreaseCounter", &counter_level5::decreaseCounter).operation("submit", &counter_level5::submit);
    }

    ComponentRef<Text> text;

    void increaseCounter();
    void decreaseCounter();
    void submit();

private:
    // Starts at 0 with the scene, like the label the scene shows.
    std::int32_t m_counterInt = 0;
};

// Level 5's movable picture piece: a plain drag follower.
class dragforlevel5 final : public DragFollower {
public:
    static constexpr ContentName kTypeName = "dragforlevel5";

    static void describe(ClassBuilder<dragforlevel5>& d) { describeFollower(d); }
};

}
