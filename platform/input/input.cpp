#include "platform/input/input.h"

#include <algorithm>

namespace sidethink {

void Input::touchDown(std::int32_t id, Vec2 position) { m_touchQueue.push_back({ TouchChange::Kind::Down, id, position }); }
void Input::touchMove(std::int32_t id, Vec2 position) { m_touchQueue.push_back({ TouchChange::Kind::Move, id, position }); }
void Input::touchUp(std::int32_t id) { m_touchQueue.push_back({ TouchChange::Kind::Up, id, {} }); }
void Input::touchCancel(std::int32_t id) { m_touchQueue.push_back({ TouchChange::Kind::Cancel, id, {} }); }

void Input::contactDown(std::int32_t id, Vec2 position)
{
    queuePointer({ PointerInput::Kind::Press, position, id });
    touchDown(id, position);
}

void Input::contactMove(std::int32_t id, Vec2 position)
{
    queuePointer({ PointerInput::Kind::Move, position, id });
    touchMove(id, position);
}

void Input::contactUp(std::int32_t id, Vec2 position)
{
    queuePointer({ PointerInput::Kind::Release, position, id });
    // The finger leaves the screen where the release happened.
    touchMove(id, position);
    touchUp(id);
}

void Input::contactCancel(std::int32_t id)
{
    queuePointer({ PointerInput::Kind::Cancel, {}, id });
    touchCancel(id);
}

void Input::beginFrame()
{
    // A finger lifted last frame is gone now; one that did not move is stationary.
    std::erase_if(m_touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled; });
    for (Touch& touch : m_touches)
        touch.phase = TouchPhase::Stationary;

    for (const TouchChange& change : m_touchQueue) {
        auto found = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& touch) { return touch.id == change.id; });
        switch (change.kind) {
        case TouchChange::Kind::Down:
            if (found == m_touches.end())
                m_touches.push_back({ change.id, TouchPhase::Began, change.position });
            break;
        case TouchChange::Kind::Move:
            // A finger lifted earlier in this frame stays where it left the screen.
            if (found != m_touches.end() && found->phase != TouchPhase::Ended && found->phase != TouchPhase::Cancelled) {
                if (found->phase != TouchPhase::Began && !(found->position == change.position))
                    found->phase = TouchPhase::Moved;
                found->position = change.position;
            }
            break;
        case TouchChange::Kind::Up:
            if (found != m_touches.end())
                found->phase = TouchPhase::Ended;
            break;
        case TouchChange::Kind::Cancel:
            if (found != m_touches.end())
                found->phase = TouchPhase::Cancelled;
            break;
        }
    }
    m_touchQueue.clear();

    m_pointerFrame.clear();
    m_pointerFrame.swap(m_pointerQueue);

    if (m_shakeQueued)
        m_shake.start();
    m_shakeQueued = false;
    m_shakeReading = m_shake.shaking() ? std::optional(m_shake.nextReading()) : std::nullopt;
    m_accelerationRead = false;
}

}
