#pragma once

#include "platform/scene/object_ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sidethink {

class Log;

// Loads scenes by name. A load asked for during a frame takes effect at the start
// of the next one, and the last request of a frame wins. A name that names no scene
// is refused at once with one log line, and the current scene goes on.
class SceneManager {
public:
    // Answers whether a scene of that name exists: the content knows, the scene
    // layer below it does not.
    using SceneExists = std::function<bool(std::string_view)>;

    SceneManager(SceneExists sceneExists, Log& log)
        : m_sceneExists(std::move(sceneExists))
        , m_log(log)
    {
    }

    // `handOver` is a word the scene being left passes to the next one (how it was
    // left, such as "skipped"); the new scene reads it while it is active, and a
    // load without one leaves it empty.
    void load(std::string_view name, std::string handOver = {});
    const std::string& activeScene() const { return m_active; }
    // The scene that was active before this one, empty for the first; a way back.
    const std::string& previousScene() const { return m_previous; }
    const std::string& handOver() const { return m_handOver; }

    // Called with the scene's name on every scene load, for as long as `owner` lives.
    void onSceneLoaded(ObjectRef owner, std::function<void(const std::string&)> listener);

    // Frame loop side.
    std::optional<std::string> takeRequest() { return std::exchange(m_requested, std::nullopt); }
    bool hasRequest() const { return m_requested.has_value(); }
    void setActive(std::string name)
    {
        m_previous = std::exchange(m_active, std::move(name));
        m_handOver = std::exchange(m_requestedHandOver, std::string());
    }
    void notifyLoaded();

private:
    struct Listener {
        ObjectRef owner;
        std::function<void(const std::string&)> call;
    };

    SceneExists m_sceneExists;
    Log& m_log;
    std::string m_active;
    std::string m_previous;
    std::string m_handOver;
    std::optional<std::string> m_requested;
    std::string m_requestedHandOver;
    std::vector<Listener> m_listeners;
};

}
