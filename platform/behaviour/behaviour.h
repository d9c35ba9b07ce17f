#pragma once

#include "platform/behaviour/content_name.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle_component.h"
#include "platform/sequence/sequence.h"

#include <string_view>
#include <typeindex>

namespace sidethink {

class ComponentClass;
class Engine;

// The base of every game behaviour: a component that takes part in its object's
// life (see LifecycleComponent for the callbacks) and that content can make, set up
// and copy through its class. Pointer, drop and trigger events come through the
// handler interfaces in platform/input and platform/physics.
class Behaviour : public LifecycleComponent {
public:
    // Null only for a behaviour made by code rather than through the registry.
    const ComponentClass* componentClass() const { return m_class; }
    std::string_view typeName() const override;
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const ReferenceRemap& remap) override;
    // Delivers the message to the handler the class names for it, if any.
    void receiveMessage(std::string_view message, std::type_index argumentType, void* argument) override;

protected:
    Behaviour() = default;

    GameObject& gameObject() const { return owner(); }
    Engine& engine() const { return owner().engine(); }

    // Starts a timed sequence owned by this behaviour; its first part runs at once.
    // A switched-off behaviour cannot run sequences, as on the frames it misses.
    void start(Sequence sequence);

private:
    friend class ComponentClass;

    // Its sequences stop when its object is switched off or removed.
    void stopOwnWork() override;

    const ComponentClass* m_class = nullptr;
};

}
