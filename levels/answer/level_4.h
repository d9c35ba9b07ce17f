#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/image.h"

namespace sidethink {

// Level 4: one control starts drawing a line and then a circle, a step of fill each
// frame, and the level completes four seconds later whether or not the drawing is done.
class level4 final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "level4";

    static void describe(ClassBuilder<level4>& d)
    {
        d.field("line", &level4::line).required()
            .field("circle", &level4::circle).required()
            .operation("lineAnim", &level4::lineAnim);
    }

    ComponentRef<Image> line;
    ComponentRef<Image> circle;

    void lineAnim();
    void onFrame() override;

    // One step of the drawing, at the end of the frame that starts it.
    Sequence animationLine();
    // Completes the level after the wait.
    Sequence correct();

private:
    // Once triggered the drawing is driven every frame until the scene is left.
    bool m_lineanim = false;
};

}
