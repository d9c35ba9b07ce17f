#include "platform/ui/button.h"

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/component_registry.h"
#include "platform/scene/world.h"

namespace sidethink {

void Button::describe(ClassBuilder<Button>& d)
{
    d.field("target", &Button::target)
        .field("behaviour", &Button::behaviour)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .field("interactable", &Button::interactable)
        .afterLoad(&Button::tryBind);
}

static ArgumentKind kindOf(const ButtonArgument& argument)
{
    if (std::holds_alternative<std::int32_t>(argument))
        return ArgumentKind::Int;
    if (std::holds_alternative<std::string>(argument))
        return ArgumentKind::Text;
    return ArgumentKind::None;
}

std::optional<Button::BindFailure> Button::tryBind(const ComponentRegistry& registry)
{
    m_operation = nullptr;
    GameObject* object = target.get();
    if (!object)
        return BindFailure { "Button.target", "the button has no target object" };
    const ComponentClass* described = registry.find(behaviour);
    if (!described || !described->isBehaviour())
        return BindFailure { "Button.behaviour", "unknown behaviour \"" + behaviour + "\"" };
    const OperationInfo* found = described->operation(operation);
    if (!found)
        return BindFailure { "Button.operation", "behaviour \"" + behaviour + "\" has no operation \"" + operation + "\"" };
    if (found->argument != kindOf(argument))
        return BindFailure { "Button.operation",
            "operation \"" + behaviour + "." + operation + "\" takes " + std::string(argumentKindName(found->argument)) + ", but the button passes " + std::string(argumentKindName(kindOf(argument))) };
    for (auto& component : object->components()) {
        if (component->typeName() == behaviour) {
            m_operation = found;
            m_targetIndex = component->indexOnOwner();
            return std::nullopt;
        }
    }
    return BindFailure { "Button.target", "the target \"" + object->name() + "\" has no behaviour \"" + behaviour + "\"" };
}

void Button::press() const
{
    GameObject* object = target.get();
    if (!interactable || !m_operation || !object || m_targetIndex >= object->components().size())
        return;
    m_operation->invoke(*object->components()[m_targetIndex], argument);
}

void Button::remapReferences(const ReferenceRemap& remap)
{
    target = remap.map(target);
}

}
