#include "screens/motion_switch.h"

#include "platform/loop/engine.h"

namespace sidethink {

void MotionSwitch::toggle()
{
    Effects& effects = engine().effects();
    effects.setMotion(effects.motion() == Motion::Reduced ? Motion::Full : Motion::Reduced);
}

// Follows the effects every frame, so it is right however the motion was chosen.
void MotionSwitch::onLateFrame()
{
    if (Text* shown = caption.get())
        shown->text = engine().effects().motion() == Motion::Reduced ? kReduced : kFull;
}

}
