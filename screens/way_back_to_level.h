#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <string>

namespace sidethink {

// A button back to the level a screen was opened from, such as How to play from a
// level's top bar: shown only when the scene before was a level, and saying which
// ("Back to Level 7"). Going back opens the level afresh, as every way into a
// level does; nothing is stored.
class WayBackToLevel final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "WayBackToLevel";

    static void describe(ClassBuilder<WayBackToLevel>& d)
    {
        d.field("button", &WayBackToLevel::button).required().operation("goBack", &WayBackToLevel::goBack);
    }

    ObjectRef button; // its first label says where it leads

    void onSceneStart() override;
    void goBack();

private:
    std::string m_level;
};

}
