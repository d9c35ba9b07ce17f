#pragma once

#include "platform/scene/component.h"

#include <string_view>
#include <typeindex>

namespace sidethink {

// A component that takes part in its object's life, as the game's behaviours do.
// The world calls these when the object is created (first active), switched on,
// switched off, before its first frame and when it is removed, and the frame loop
// every frame and after every per-frame update. Messages sent up the hierarchy
// reach it too. The engine's plain components take no part and are not these.
class LifecycleComponent : public Component {
public:
    virtual void onCreated() { }
    virtual void onEnabled() { }
    virtual void onDisabled() { }
    virtual void onSceneStart() { }
    virtual void onFrame() { }
    virtual void onLateFrame() { }
    virtual void onRemoved() { }

    // A message sent up the hierarchy from this object or one below it; `argument`
    // points at a value of `argumentType`, which a handler may change.
    virtual void receiveMessage(std::string_view, std::type_index, void*) { }

    bool hasStarted() const { return m_started; }

protected:
    LifecycleComponent() = default;
    LifecycleComponent(const LifecycleComponent&) = default;
    LifecycleComponent& operator=(const LifecycleComponent&) = default;

    // Ends what runs on the component's behalf beside the world, such as its timed
    // sequences. Called as its object is switched off or removed, before the
    // disabled or removed callback, whether or not it was ever created.
    virtual void stopOwnWork() { }

private:
    friend class World;
    bool m_created = false;
    bool m_started = false;
};

}
