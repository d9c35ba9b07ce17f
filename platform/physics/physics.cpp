#include "platform/physics/physics.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_handler.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace sidethink {

namespace {

// Frame times that add up to a step only in decimal (two frames of 1/120 s) still
// make one; the hair of difference is carried over with the rest.
constexpr double kStepTolerance = 1e-9;

// Counts while it is in the scene and not on its way out.
GameObject* present(const ObjectRef& reference)
{
    GameObject* object = reference.get();
    return object && object->activeInHierarchy() && !object->removalRequested() ? object : nullptr;
}

}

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
    if (deltaSeconds > 0)
        m_unstepped += deltaSeconds;
    int steps = 0;
    while (m_unstepped >= kFixedStep - kStepTolerance && steps < kMaxStepsPerFrame) {
        m_unstepped -= kFixedStep;
        ++steps;
    }
    if (m_unstepped >= kFixedStep)
        m_unstepped = 0; // more than a frame may catch up: the rest is dropped
    if (steps == 0)
        return;

    gather(world);
    m_entered.clear();
    for (int i = 0; i < steps; ++i) {
        moveBodies(static_cast<float>(kFixedStep));
        findEntries();
    }
    deliverEntries();
}

void Physics::moveBodies(float dt)
{
    for (const ObjectRef& reference : m_bodies) {
        GameObject* object = present(reference);
        auto* body = object ? object->component<Rigidbody2D>() : nullptr;
        if (!body)
            continue;
        body->velocity.y -= kGravity * body->gravityScale * dt;
        if (body->velocity.x != 0 || body->velocity.y != 0) {
            const Vec3 position = object->worldPosition();
            object->setWorldPosition({ position.x + body->velocity.x * dt, position.y + body->velocity.y * dt, position.z });
        }
    }
}

void Physics::findEntries()
{
    m_nowTouching.clear();
    for (const ObjectRef& triggerRef : m_colliders) {
        GameObject* triggerObject = present(triggerRef);
        auto* trigger = triggerObject ? triggerObject->component<BoxCollider2D>() : nullptr;
        if (!trigger || !trigger->isTrigger)
            continue;
        const Bounds area = trigger->worldBounds();
        for (const ObjectRef& otherRef : m_colliders) {
            GameObject* otherObject = present(otherRef);
            auto* other = otherObject && otherObject != triggerObject ? otherObject->component<BoxCollider2D>() : nullptr;
            if (!other || !area.overlaps(other->worldBounds()))
                continue;
            const Pair pair { triggerObject->id(), otherObject->id() };
            m_nowTouching.push_back(pair);
            if (std::find(m_touching.begin(), m_touching.end(), pair) == m_touching.end())
                m_entered.push_back({ triggerRef, otherRef });
        }
    }
    m_touching.swap(m_nowTouching);
}

void Physics::deliverEntries()
{
    for (const Entry& entry : m_entered) {
        for (std::size_t i = 0;; ++i) {
            // Checked before every handler: an earlier one may have removed either side.
            GameObject* triggerObject = present(entry.trigger);
            GameObject* otherObject = present(entry.other);
            auto* otherCollider = otherObject ? otherObject->component<BoxCollider2D>() : nullptr;
            if (!triggerObject || !otherCollider) {
                // Not heard, so not inside either: back in place, it enters again.
                std::erase(m_touching, Pair { entry.trigger.id(), entry.other.id() });
                break;
            }
            if (i >= triggerObject->components().size())
                break;
            if (auto* handler = dynamic_cast<TriggerHandler*>(triggerObject->components()[i].get()))
                handler->onTriggerEnter2D(*otherCollider);
        }
    }
    m_entered.clear();
}

}
