#include "platform/physics/physics.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_handler.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace sidethink {

void Physics::gather(World& world)
{
    if (m_gatheredVersion == world.structureVersion())
        return;
    m_gatheredVersion = world.structureVersion();
    m_bodies.clear();
    m_colliders.clear();
    world.forEachActive([&](GameObject& object) {
        if (object.component<Rigidbody2D>())
            m_bodies.push_back(object.ref());
        if (object.component<BoxCollider2D>())
            m_colliders.push_back(object.ref());
    });
}

void Physics::step(World& world, double deltaSeconds)
{
    gather(world);
    const float dt = static_cast<float>(deltaSeconds);
    for (const ObjectRef& reference : m_bodies) {
        GameObject* object = reference.get();
        auto* body = object ? object->component<Rigidbody2D>() : nullptr;
        if (!body || !object->activeInHierarchy())
            continue;
        body->velocity.y -= kGravity * body->gravityScale * dt;
        if (body->velocity.x != 0 || body->velocity.y != 0) {
            const Vec3 position = object->worldPosition();
            object->setWorldPosition({ position.x + body->velocity.x * dt, position.y + body->velocity.y * dt, position.z });
        }
    }
    if (m_colliders.empty() && m_touching.empty())
        return;

    std::vector<BoxCollider2D*> colliders;
    for (const ObjectRef& reference : m_colliders)
        if (GameObject* object = reference.get(); object && object->activeInHierarchy())
            colliders.push_back(object->component<BoxCollider2D>());

    m_nowTouching.clear();
    std::vector<std::pair<ObjectRef, ObjectRef>> entered;
    for (BoxCollider2D* trigger : colliders) {
        if (!trigger->isTrigger)
            continue;
        const Bounds area = trigger->worldBounds();
        for (BoxCollider2D* other : colliders) {
            if (other == trigger || &other->owner() == &trigger->owner() || !area.overlaps(other->worldBounds()))
                continue;
            const Pair pair { trigger->owner().id(), other->owner().id() };
            m_nowTouching.push_back(pair);
            if (std::find(m_touching.begin(), m_touching.end(), pair) == m_touching.end())
                entered.emplace_back(trigger->owner().ref(), other->owner().ref());
        }
    }
    m_touching.swap(m_nowTouching);

    for (auto& [triggerRef, otherRef] : entered) {
        GameObject* triggerObject = triggerRef.get();
        GameObject* otherObject = otherRef.get();
        if (!triggerObject || !otherObject || !triggerObject->activeInHierarchy())
            continue;
        auto* otherCollider = otherObject->component<BoxCollider2D>();
        for (std::size_t i = 0; i < triggerObject->components().size() && otherCollider; ++i)
            if (auto* handler = dynamic_cast<TriggerHandler*>(triggerObject->components()[i].get()))
                handler->onTriggerEnter2D(*otherCollider);
    }
}

}
