#include "platform/scene/scene_manager.h"

#include "platform/log/log.h"

#include <algorithm>

namespace sidethink {

void SceneManager::load(std::string_view name, std::string handOver)
{
    if (!m_sceneExists(name)) {
        m_log.write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene has that name; staying on \"" + m_active + "\"");
        return;
    }
    m_requested = std::string(name);
    m_requestedHandOver = std::move(handOver);
}

void SceneManager::onSceneLoaded(ObjectRef owner, std::function<void(const std::string&)> listener)
{
    m_listeners.push_back({ owner, std::move(listener) });
}

void SceneManager::notifyLoaded()
{
    std::erase_if(m_listeners, [](const Listener& listener) { return !listener.owner; });
    // A listener may subscribe another; that one hears the next load.
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i)
        if (m_listeners[i].owner) {
            // Called through a copy: subscribing may move the list while this one runs.
            const auto call = m_listeners[i].call;
            call(m_active);
        }
}

}
