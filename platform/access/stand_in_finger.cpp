#include "platform/access/stand_in_finger.h"

#include "platform/access/control_finder.h"
#include "platform/input/input.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/world.h"

namespace sidethink {

namespace {

Vec2 between(Vec2 from, Vec2 to, float t)
{
    return from + (to - from) * t;
}

}

void StandInFinger::activate(ObjectId control)
{
    if (m_carriedAfterRequests) {
        dropOn(control);
        return;
    }
    m_requests.push_back({ Request::Kind::Activate, control });
}

void StandInFinger::tapAt(Vec2 point)
{
    m_requests.push_back({ Request::Kind::TapAt, {}, point });
}

void StandInFinger::pickUp(ObjectId control)
{
    if (m_carriedAfterRequests)
        putBack();
    m_requests.push_back({ Request::Kind::PickUp, control });
    m_carriedAfterRequests = control;
}

void StandInFinger::dropOn(ObjectId place)
{
    if (!m_carriedAfterRequests)
        return; // nothing picked up: nothing to drop
    m_requests.push_back({ Request::Kind::DropOn, place });
    m_carriedAfterRequests.reset();
}

void StandInFinger::putBack()
{
    if (!m_carriedAfterRequests)
        return;
    m_requests.push_back({ Request::Kind::PutBack, {} });
    m_carriedAfterRequests.reset();
}

void StandInFinger::shake()
{
    m_requests.push_back({ Request::Kind::Shake, {} });
}

void StandInFinger::feed(World& world, Input& input)
{
    // A request whose control has gone takes no frame: the next one goes on.
    while (m_steps.empty() && !m_requests.empty()) {
        const Request request = m_requests.front();
        m_requests.pop_front();
        plan(world, request);
    }
    if (m_requests.empty() && m_steps.empty()) {
        // What was carried went with its scene: the finger leaves the screen, so
        // nothing goes on following a finger nobody holds there.
        if (m_carried && !world.resolve(*m_carried)) {
            input.contactCancel(kContactId);
            m_carried.reset();
        }
        m_carriedAfterRequests = m_carried;
        return;
    }
    if (m_steps.empty())
        return;
    for (const Step& step : m_steps.front()) {
        switch (step.kind) {
        case Step::Kind::Down:
            input.contactDown(kContactId, step.at);
            break;
        case Step::Kind::Move:
            input.contactMove(kContactId, step.at);
            break;
        case Step::Kind::Up:
            input.contactUp(kContactId, step.at);
            break;
        case Step::Kind::Cancel:
            input.contactCancel(kContactId);
            break;
        case Step::Kind::Shake:
            input.queueShake();
            break;
        }
    }
    m_steps.pop_front();
}

void StandInFinger::plan(World& world, const Request& request)
{
    if (request.kind == Request::Kind::Shake) {
        m_steps.push_back({ { Step::Kind::Shake, {} } });
        return;
    }
    if (request.kind == Request::Kind::PutBack) {
        if (m_carried)
            m_steps.push_back({ { Step::Kind::Cancel, m_position } });
        m_carried.reset();
        return;
    }
    if (request.kind == Request::Kind::DropOn) {
        planDrop(world, request.control);
        return;
    }
    if (request.kind == Request::Kind::TapAt) {
        m_steps.push_back({ { Step::Kind::Down, request.at } });
        m_steps.push_back({ { Step::Kind::Up, request.at } });
        return;
    }
    const GameObject* object = world.resolve(request.control);
    if (!object || !object->activeInHierarchy())
        return;
    const Vec2 at = placeOf(world, *object, m_order).point;
    m_position = at;
    if (request.kind == Request::Kind::Activate) {
        plan(world, { Request::Kind::TapAt, {}, at });
        return;
    }
    // Past the threshold and straight back within one frame: the drag begins, and
    // what follows the finger ends up where it was.
    const Vec2 aside = at + Vec2 { 0, PointerRouter::kDragThreshold * 1.5f };
    m_steps.push_back({ { Step::Kind::Down, at } });
    m_steps.push_back({ { Step::Kind::Move, aside }, { Step::Kind::Move, at } });
    m_carried = request.control;
}

void StandInFinger::planDrop(World& world, ObjectId place)
{
    if (!m_carried)
        return;
    const GameObject* target = world.resolve(place);
    if (!target || !target->activeInHierarchy()) {
        // The place went: let go where the finger is, as on nothing.
        m_steps.push_back({ { Step::Kind::Up, m_position } });
        m_carried.reset();
        return;
    }
    const Vec2 from = m_position;
    const Vec2 to = placeOf(world, *target, m_order).point;
    for (int i = 1; i <= kCarryFrames; ++i)
        m_steps.push_back({ { Step::Kind::Move, between(from, to, float(i) / float(kCarryFrames)) } });
    m_steps.push_back({ { Step::Kind::Up, to } });
    m_position = to;
    m_carried.reset();
}

}
