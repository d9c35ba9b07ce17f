#include "platform/input/pointer_router.h"

#include "platform/behaviour/behaviour.h"
#include "platform/input/handler_lookup.h"
#include "platform/input/hit_test.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

#include <algorithm>
#include <cmath>

namespace sidethink {

namespace {

// Every handler on the object hears the event, in component order. Handlers may
// switch objects off, so each is checked just before its turn.
template<typename Handler, typename Call>
void deliverTo(const ObjectRef& target, Call&& call)
{
    GameObject* object = target.get();
    if (!object)
        return;
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        object = target.get();
        if (!object || !object->activeInHierarchy() || i >= object->components().size())
            return;
        if (auto* handler = dynamic_cast<Handler*>(object->components()[i].get()))
            call(*handler);
    }
}

GameObject* clickableButton(GameObject* hit)
{
    for (GameObject* object = hit; object; object = object->parent())
        if (auto* button = object->component<Button>())
            return button->interactable ? object : nullptr;
    return nullptr;
}

float distance(Vec2 a, Vec2 b)
{
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}

void PointerRouter::deliver(World& world, Input& input, double now, Effects& effects)
{
    m_now = now;
    for (const PointerInput& event : input.pointerEvents()) {
        if (event.kind != PointerInput::Kind::Cancel) {
            input.setPointerPosition(event.position);
            m_lastContactInScene = event.position;
        }
        switch (event.kind) {
        case PointerInput::Kind::Press:
            press(world, event, effects);
            break;
        case PointerInput::Kind::Move:
            move(event);
            break;
        case PointerInput::Kind::Release:
            release(world, event);
            break;
        case PointerInput::Kind::Cancel:
            cancel(event);
            break;
        }
    }
}

PointerRouter::Capture* PointerRouter::capture(std::int32_t pointerId)
{
    auto found = std::find_if(m_captures.begin(), m_captures.end(), [&](const Capture& capture) { return capture.pointerId == pointerId; });
    return found == m_captures.end() ? nullptr : &*found;
}

std::optional<PointerRouter::Capture> PointerRouter::takeCapture(std::int32_t pointerId)
{
    Capture* found = capture(pointerId);
    if (!found)
        return std::nullopt;
    Capture taken = *found;
    m_captures.erase(m_captures.begin() + (found - m_captures.data()));
    return taken;
}

PointerEvent PointerRouter::eventFor(const Capture& capture, Vec2 position, Vec2 delta) const
{
    return { position, delta, capture.pressPosition, capture.dragged, capture.pressed, capture.pointerId };
}

void PointerRouter::press(World& world, const PointerInput& event, Effects& effects)
{
    if (capture(event.pointerId))
        return; // already down: a host that repeats a press changes nothing
    GameObject* hit = hitTest(world, event.position, m_canvasOrder);
    if (isBouncedTap(event, hit))
        return; // uncaptured, so its moves and release reach nothing either
    Capture captured;
    captured.pointerId = event.pointerId;
    captured.pressPosition = captured.lastPosition = event.position;
    if (hit) {
        captured.pressed = hit->ref();
        if (GameObject* button = clickableButton(hit)) {
            captured.button = button->ref();
            effects.press(*button);
        }
        if (GameObject* draggable = firstWithHandler<DragHandler>(hit))
            captured.dragged = draggable->ref();
    }
    m_captures.push_back(captured);
    GameObject* target = firstWithHandler<PointerDownHandler>(hit);
    if (!target && !captured.button && !captured.dragged)
        effects.ripple(event.position);
    if (target) {
        const PointerEvent down = eventFor(captured, event.position, {});
        deliverTo<PointerDownHandler>(target->ref(), [&](PointerDownHandler& handler) { handler.onPointerDown(down); });
    }
}

void PointerRouter::move(const PointerInput& event)
{
    Capture* captured = capture(event.pointerId);
    if (!captured)
        return;
    if (!captured->dragging) {
        if (!captured->dragged || distance(event.position, captured->pressPosition) < kDragThreshold)
            return;
        captured->dragging = true;
        const ObjectRef dragged = captured->dragged;
        const PointerEvent begin = eventFor(*captured, event.position, {});
        deliverTo<DragHandler>(dragged, [&](DragHandler& handler) { handler.onDragBegin(begin); });
        // The first move carries everything since the press, so the object stays under the finger.
        captured = capture(event.pointerId);
        const PointerEvent first = eventFor(*captured, event.position, event.position - captured->pressPosition);
        captured->lastPosition = event.position;
        deliverTo<DragHandler>(dragged, [&](DragHandler& handler) { handler.onDragMove(first); });
        return;
    }
    const PointerEvent moved = eventFor(*captured, event.position, event.position - captured->lastPosition);
    captured->lastPosition = event.position;
    const ObjectRef dragged = captured->dragged;
    deliverTo<DragHandler>(dragged, [&](DragHandler& handler) { handler.onDragMove(moved); });
}

void PointerRouter::release(World& world, const PointerInput& event)
{
    const std::optional<Capture> taken = takeCapture(event.pointerId);
    if (!taken)
        return;
    const Capture& captured = *taken;
    noteRelease(event.position);

    GameObject* hit = hitTest(world, event.position, m_canvasOrder);
    if (captured.dragging) {
        // The drop first, while the drag is still on, then the drag's end.
        const PointerEvent drop = eventFor(captured, event.position, event.position - captured.lastPosition);
        if (GameObject* target = firstWithHandler<DropHandler>(hit))
            deliverTo<DropHandler>(target->ref(), [&](DropHandler& handler) { handler.onDrop(drop); });
        deliverTo<DragHandler>(captured.dragged, [&](DragHandler& handler) { handler.onDragEnd(drop); });
        return;
    }
    GameObject* button = captured.button.get();
    if (button && button->activeInHierarchy() && clickableButton(hit) == button)
        button->component<Button>()->press();
}

// A lost press clicks nothing and drops nothing; a drag still hears its end, where
// the finger was last seen, so the dragged object can settle as after a drop on nothing.
void PointerRouter::cancel(const PointerInput& event)
{
    const std::optional<Capture> taken = takeCapture(event.pointerId);
    if (!taken)
        return;
    noteRelease(taken->lastPosition);
    if (!taken->dragging)
        return;
    const PointerEvent end = eventFor(*taken, taken->lastPosition, {});
    deliverTo<DragHandler>(taken->dragged, [&](DragHandler& handler) { handler.onDragEnd(end); });
}

// What stays across scene loads (an advert over the game) was already under the
// finger, so a second tap on it is the player's own.
bool PointerRouter::isBouncedTap(const PointerInput& event, GameObject* hit) const
{
    return hit && !hit->root().keptAcrossSceneLoads() && m_sceneChangedSinceRelease && m_lastReleaseTime && m_now - *m_lastReleaseTime < kDoubleTapSeconds
        && distance(event.position, m_lastReleasePosition) < kDoubleTapDistance;
}

void PointerRouter::noteRelease(Vec2 position)
{
    m_lastReleaseTime = m_now;
    m_lastReleasePosition = position;
    m_sceneChangedSinceRelease = false;
}

bool PointerRouter::isDragging(std::int32_t pointerId) const
{
    return std::any_of(m_captures.begin(), m_captures.end(), [&](const Capture& capture) { return capture.pointerId == pointerId && capture.dragging; });
}

ObjectRef PointerRouter::pressedObject(std::int32_t pointerId) const
{
    for (const Capture& capture : m_captures)
        if (capture.pointerId == pointerId)
            return capture.pressed;
    return {};
}

}
