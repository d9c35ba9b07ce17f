#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/text.h"

#include <string_view>

namespace sidethink {

// Settings' switch for less motion: still marks for the bursts, shakes and confetti,
// and a short fade. It starts as the host's own setting says (the browser's
// reduced-motion preference, the window's flag) and changes it until the game
// closes; nothing is saved. Its caption says in words which is in force.
class MotionSwitch final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "MotionSwitch";

    static void describe(ClassBuilder<MotionSwitch>& d)
    {
        d.field("caption", &MotionSwitch::caption).required().operation("toggle", &MotionSwitch::toggle);
    }

    static constexpr std::string_view kReduced = "Less motion: on";
    static constexpr std::string_view kFull = "Less motion: off";

    ComponentRef<Text> caption;

    void toggle();
    void onLateFrame() override;
};

}
