#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_name.h"
#include "platform/ui/text.h"

#include <string>

namespace sidethink {

// The between-levels screen's heading: which level was just left ("Level 5"), and
// whether it was solved or skipped. A skip is no solve, so it says "Skipped" and the
// party badge gives way to the skip's own picture. Read from the scene that was
// left; nothing is stored.
class BetweenLevelsHeading final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "BetweenLevelsHeading";

    static void describe(ClassBuilder<BetweenLevelsHeading>& d)
    {
        d.field("heading", &BetweenLevelsHeading::heading).required()
            .field("level", &BetweenLevelsHeading::level).required()
            .field("badge", &BetweenLevelsHeading::badge)
            .field("skipped", &BetweenLevelsHeading::skipped).required()
            .field("skippedBadge", &BetweenLevelsHeading::skippedBadge).check<std::string>(spriteNameProblem);
    }

    ComponentRef<Text> heading;
    ComponentRef<Text> level; // "Level N" of the level left; empty when none was
    ComponentRef<Image> badge; // shows `skippedBadge` after a skip
    std::string skipped;       // the heading after a skip
    std::string skippedBadge;

    void onSceneStart() override;
};

}
