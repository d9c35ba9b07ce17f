#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace sidethink {

// The skip button: points (progress::kSkipCost) to move on to the following level unsolved.
class nextLevelHandlerBottomNav final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "nextLevelHandlerBottomNav";

    static void describe(ClassBuilder<nextLevelHandlerBottomNav>& d) { d.operation("skip", &nextLevelHandlerBottomNav::skip); }

    void skip();

    // What a skip in this scene writes to LastLevel: the following level, 1 after
    // level 30, nothing outside the level scenes. Also where a level's own script
    // passes another level, the skip passes the following one.
    static std::optional<std::int32_t> levelAfterSkipping(std::string_view scene);
};

}
