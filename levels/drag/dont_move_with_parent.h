#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"

namespace sidethink {

// Keeps an object at its place on the screen while its parent moves: at the end of
// every frame in which the parent moved, the object goes back to the held position.
// A direct move of the object in a frame when the parent stayed becomes the new
// held position. Scenes attach it to a label or shadow that must stay behind when
// the thing it belongs to is dragged away. The object must have a parent.
//
// Held positions at the origin read as "none taken yet", so an object held exactly
// there is taken again from wherever it is at the next end of frame. Where two such
// children share a parent, the first to run its end-of-frame step lowers the
// parent's flag; the other follows the parent for that frame and holds its new
// place from then on.
class DontMoveWithParent final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "DontMoveWithParent";

    static void describe(ClassBuilder<DontMoveWithParent>& d) { d.field("dontMoveWithParent", &DontMoveWithParent::dontMoveWithParent); }

    bool dontMoveWithParent = true;

    void onFrame() override;
    void onLateFrame() override;

private:
    Vec3 m_savedPosition;
    bool m_lastDontMoveWithParent = true;
};

}
