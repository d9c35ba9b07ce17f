#include "levels/tap/level_12.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "progress/progress.h"

#include <string>

namespace sidethink {

namespace {

constexpr std::string_view kAppleTag = "apple_level12";
constexpr std::string_view kLevelTag = "level12";

}

std::size_t level12::findApples()
{
    engine().world().findAllByTag(kAppleTag, m_found);
    m_apples.clear();
    for (GameObject* apple : m_found)
        m_apples.push_back(apple->ref());
    return m_apples.size();
}

void level12::onFrame()
{
    if (numberCought >= kCatchesToWin) {
        correct();
        return;
    }
    if (findApples() <= kMostApplesForANewOne)
        start(spawner());
    if (numberCought >= kCatchesToWin)
        correct();
}

Sequence level12::spawner()
{
    if (findApples() >= kMostApplesForANewOne + 1)
        co_return;
    const GameObject* prefab = applePrefab.get();
    if (!prefab || positions.empty())
        co_return; // a scene with no apple or nowhere to drop it has nothing to play
    const GameObject* spawnPoint = positions[static_cast<std::size_t>(engine().random().below(static_cast<std::int32_t>(positions.size())))].get();
    if (!spawnPoint)
        co_return;
    GameObject& copy = engine().world().copy(*prefab, &gameObject(), CopyPlacement::AtWorldPosition, spawnPoint->worldPosition());
    if (auto* body = copy.component<Rigidbody2D>())
        body->velocity = { 0, -kStartSpeed };
    const ObjectRef apple = copy.ref();
    co_await waitSeconds(kAppleLifeSeconds);
    // A caught apple is gone already.
    if (GameObject* left = apple.get())
        left->requestRemoval();
}

void level12::correct() { progress::completeLevel(engine(), 13); }

void destroyapple::onSceneStart()
{
    if (GameObject* found = engine().world().findByTag(kLevelTag))
        m_level12 = found->ref();
}

void destroyapple::destroyer()
{
    GameObject* holder = m_level12.get();
    auto* script = holder ? holder->component<sidethink::level12>() : nullptr;
    if (!script)
        return;
    ++script->numberCought;
    engine().log().write(std::to_string(script->numberCought));
    gameObject().requestRemoval();
}

}
