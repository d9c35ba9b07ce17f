#include "platform/access/object_kinds.h"

#include "platform/access/access_label.h"
#include "platform/access/decoration.h"
#include "platform/access/way_out.h"
#include "platform/input/handler_lookup.h"
#include "platform/input/pointer_handlers.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

namespace sidethink {

void KindsOfObjects::follow(const World& world)
{
    if (m_structure == world.structureVersion())
        return;
    m_structure = world.structureVersion();
    for (Known& known : m_bySlot)
        known.looked = false;
}

ObjectKinds KindsOfObjects::of(const GameObject& object)
{
    const std::uint32_t slot = object.id().index;
    if (slot >= m_bySlot.size())
        m_bySlot.resize(slot + 1);
    Known& known = m_bySlot[slot];
    if (!known.looked) {
        known.looked = true;
        known.kinds.button = object.component<Button>();
        known.kinds.drag = hasHandler<DragHandler>(object);
        known.kinds.drop = hasHandler<DropHandler>(object);
        known.kinds.pointerDown = hasHandler<PointerDownHandler>(object);
        known.kinds.wayOut = object.component<WayOut>() != nullptr;
        known.kinds.decoration = object.component<Decoration>() != nullptr;
        known.kinds.label = object.component<AccessLabel>();
    }
    return known.kinds;
}

}
