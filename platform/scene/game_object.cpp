#include "platform/scene/game_object.h"

#include "platform/scene/lifecycle_component.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <utility>

namespace sidethink {

GameObject* ObjectRef::get() const
{
    return m_world ? m_world->resolve(m_id) : nullptr;
}

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : m_world(&world)
    , m_id(id)
    , m_name(std::move(name))
{
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const
{
    return m_world->engine();
}

const GameObject& GameObject::root() const
{
    const GameObject* object = this;
    while (object->m_parent)
        object = object->m_parent;
    return *object;
}

GameObject& GameObject::root() { return const_cast<GameObject&>(std::as_const(*this).root()); }

bool GameObject::isDescendantOf(const GameObject& ancestor) const
{
    for (const GameObject* object = m_parent; object; object = object->m_parent)
        if (object == &ancestor)
            return true;
    return false;
}

void GameObject::setActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    m_world->activationChanged(*this);
}

static void raisePlacementChanged(GameObject& object)
{
    object.setPlacementChanged(true);
    for (GameObject* child : object.children())
        raisePlacementChanged(*child);
}

void GameObject::setLocalPosition(Vec3 position)
{
    m_localPosition = position;
    raisePlacementChanged(*this);
}

Vec3 GameObject::worldPosition() const
{
    if (!m_parent)
        return m_localPosition;
    const float scale = m_parent->worldScale();
    const Vec3 origin = m_parent->worldPosition();
    return { origin.x + m_localPosition.x * scale, origin.y + m_localPosition.y * scale, origin.z + m_localPosition.z * scale };
}

void GameObject::setWorldPosition(Vec3 position)
{
    if (!m_parent) {
        setLocalPosition(position);
        return;
    }
    const float scale = m_parent->worldScale();
    const Vec3 origin = m_parent->worldPosition();
    setLocalPosition({ (position.x - origin.x) / scale, (position.y - origin.y) / scale, (position.z - origin.z) / scale });
}

void GameObject::setLocalScale(float scale)
{
    m_localScale = scale;
    raisePlacementChanged(*this);
}

float GameObject::worldScale() const
{
    float scale = m_localScale;
    for (const GameObject* object = m_parent; object; object = object->m_parent)
        scale *= object->m_localScale;
    return scale;
}

void GameObject::setParent(GameObject* parent, ParentPlacement placement)
{
    assert(parent != this && !(parent && parent->isDescendantOf(*this)) && "an object cannot be moved under itself");
    const Vec3 world = worldPosition();
    m_world->detach(*this);
    m_world->attach(*this, parent);
    if (placement == ParentPlacement::KeepWorldPosition)
        setWorldPosition(world);
    else
        raisePlacementChanged(*this);
    m_world->activationChanged(*this);
}

void GameObject::requestRemoval()
{
    m_world->requestRemoval(*this);
}

void GameObject::keepAcrossSceneLoads()
{
    if (m_parent)
        setParent(nullptr, ParentPlacement::KeepWorldPosition);
    m_persistent = true;
}

Component& GameObject::adoptComponent(std::unique_ptr<Component> component)
{
    component->m_owner = this;
    component->m_index = static_cast<std::uint32_t>(m_components.size());
    Component& adopted = *component;
    m_components.push_back(std::move(component));
    noteUiPart(adopted);
    adopted.attached();
    m_world->componentAdded(*this, adopted);
    return adopted;
}

void GameObject::noteUiPart(Component& component)
{
    component.claimUiPart(m_ui);
}

void GameObject::sendMessageUpwards(std::string_view message, std::type_index argumentType, void* argument)
{
    // Handlers may switch objects or request removals, never free them mid-frame, so
    // walking up through raw parents stays safe.
    for (GameObject* object = this; object; object = object->m_parent) {
        for (std::size_t i = 0; i < object->m_components.size(); ++i)
            if (auto* behaviour = dynamic_cast<LifecycleComponent*>(object->m_components[i].get()))
                behaviour->receiveMessage(message, argumentType, argument);
    }
}

}
