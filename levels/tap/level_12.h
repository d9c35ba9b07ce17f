#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <cstdint>
#include <vector>

namespace sidethink {

// Level 12: apples fall from the tree, two at a time, and the player catches them
// by tapping them; five catches pass the level. The object carrying the script has
// the tag "level12" and holds the falling apples; each apple is a copy of the
// template tagged "apple_level12" and lives 2 seconds unless caught first.
class level12 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level12";

    static void describe(ClassBuilder<level12>& d)
    {
        d.field("positions", &level12::positions).required()
            .field("numberCought", &level12::numberCought)
            .field("applePrefab", &level12::applePrefab).required();
        d.operation("correct", &level12::correct);
    }

    static constexpr std::int32_t kCatchesToWin = 5;
    // A new apple starts only while at most this many are falling.
    static constexpr std::size_t kMostApplesForANewOne = 1;
    static constexpr float kStartSpeed = 750;
    static constexpr double kAppleLifeSeconds = 2;

    std::vector<ObjectRef> positions;
    std::int32_t numberCought = 0;
    ObjectRef applePrefab;

    void onFrame() override;
    Sequence spawner();
    void correct();

private:
    // Looks the falling apples up again; answers how many there are.
    std::size_t findApples();

    std::vector<ObjectRef> m_apples;
    std::vector<GameObject*> m_found;
};

// The catch of one apple: its button counts it on the level's script and takes the
// apple away.
class destroyapple final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "destroyapple";

    static void describe(ClassBuilder<destroyapple>& d) { d.operation("destroyer", &destroyapple::destroyer); }

    void onSceneStart() override;
    void destroyer();

private:
    ObjectRef m_level12;
};

}
