#include "platform/behaviour/behaviour.h"

#include "platform/behaviour/component_class.h"
#include "platform/scene/world.h"
#include "platform/sequence/sequence_runner.h"

#include <cassert>

namespace sidethink {

std::string_view Behaviour::typeName() const
{
    return m_class ? std::string_view(m_class->name()) : std::string_view("Behaviour");
}

// A copy gets what content set on the original, field by field, and starts its life
// afresh, as a behaviour loaded from a scene would.
std::unique_ptr<Component> Behaviour::clone() const
{
    assert(m_class && "only behaviours made through the registry can be copied");
    auto copy = m_class->create();
    for (const FieldInfo& field : m_class->fields())
        if (field.copies())
            field.copy(*this, *copy);
    return copy;
}

void Behaviour::remapReferences(const ReferenceRemap& remap)
{
    if (!m_class)
        return;
    for (const FieldInfo& field : m_class->fields())
        if (field.remaps())
            field.remap(*this, remap);
}

void Behaviour::receiveMessage(std::string_view message, std::type_index argumentType, void* argument)
{
    if (!m_class)
        return;
    const MessageInfo* handler = m_class->message(message);
    if (handler && handler->argumentType == argumentType)
        handler->deliver(*this, argument);
}

void Behaviour::start(Sequence sequence)
{
    if (!owner().activeInHierarchy())
        return;
    World& world = owner().world();
    SequenceRunner::of(world).start(*this, std::move(sequence), world.clock());
}

void Behaviour::stopOwnWork()
{
    SequenceRunner::of(owner().world()).stopOwnedBy(*this);
}

}
