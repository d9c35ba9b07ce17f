#include "levels/drag/dont_move_with_parent.h"

#include "platform/scene/game_object.h"

namespace sidethink {

// Runs with holding off too, so the held position always follows direct moves.
void DontMoveWithParent::onFrame()
{
    GameObject& self = gameObject();
    GameObject* parent = self.parent();
    if (self.placementChanged() && parent && !parent->placementChanged()) {
        const Vec3 now = self.worldPosition();
        if (!samePlace(m_savedPosition, now)) {
            m_savedPosition = now;
            self.setPlacementChanged(false);
        }
    }
    if (!m_lastDontMoveWithParent && dontMoveWithParent)
        m_savedPosition = self.worldPosition();
    m_lastDontMoveWithParent = dontMoveWithParent;
}

// After every per-frame step, so a parent moved by any of them is undone within the frame.
void DontMoveWithParent::onLateFrame()
{
    if (!dontMoveWithParent)
        return;
    GameObject& self = gameObject();
    if (samePlace(m_savedPosition, {}))
        m_savedPosition = self.worldPosition();
    GameObject* parent = self.parent();
    if (parent && parent->placementChanged()) {
        self.setWorldPosition(m_savedPosition);
        parent->setPlacementChanged(false);
    }
}

}
