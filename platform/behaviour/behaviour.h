#pragma once

#include "platform/behaviour/content_name.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/sequence/sequence.h"

#include <string_view>

namespace sidethink {

class ComponentClass;
class Engine;

// The base of every game behaviour. The engine calls these when the object is
// created (first active), switched on, switched off, before its first frame, every
// frame, after every per-frame update, and when it is removed. Pointer, drop and
// trigger events come through the handler interfaces in platform/input and
// platform/physics.
class Behaviour : public Component {
public:
    virtual void onCreated() { }
    virtual void onEnabled() { }
    virtual void onDisabled() { }
    virtual void onSceneStart() { }
    virtual void onFrame() { }
    virtual void onLateFrame() { }
    virtual void onRemoved() { }

    // Null only for a behaviour made by code rather than through the registry.
    const ComponentClass* componentClass() const { return m_class; }
    std::string_view typeName() const override;
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const ReferenceRemap& remap) override;

    bool hasStarted() const { return m_started; }

protected:
    Behaviour() = default;

    GameObject& gameObject() const { return owner(); }
    Engine& engine() const { return owner().engine(); }

    // Starts a timed sequence owned by this behaviour; its first part runs at once.
    void start(Sequence sequence);

private:
    friend class ComponentClass;
    friend class World;

    const ComponentClass* m_class = nullptr;
    bool m_created = false;
    bool m_started = false;
};

}
