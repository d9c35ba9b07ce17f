#pragma once

#include "platform/scene/object_ref.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace sidethink {

class GameObject;
class ReferenceRemap;
struct UiParts;

// Something attached to a scene object: a UI piece, a sound, a collider or one of
// the game's behaviours. The object owns its components; they live and die with it.
class Component {
public:
    virtual ~Component() = default;

    GameObject& owner() const { return *m_owner; }
    std::uint32_t indexOnOwner() const { return m_index; }

    // The name content files use for this kind of component.
    virtual std::string_view typeName() const = 0;

    // A copy for a copied object. References are remapped afterwards, once the
    // whole copied tree exists.
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void remapReferences(const ReferenceRemap&) { }

    // Called once the component sits on its object, before any callback.
    virtual void attached() { }

    // Called each time its object comes into the active tree (switched on, or its
    // parent is). The engine's plain components may react here, as an animation that
    // plays whenever its object is shown; behaviours have their own callbacks.
    virtual void switchedOn() { }

    // UI components name themselves in their object's UI parts when they are
    // added, so the scene keeps them at hand without knowing the UI.
    virtual void claimUiPart(UiParts&) { }

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_owner = nullptr;
    std::uint32_t m_index = 0;
};

// A typed reference to a component: the object's handle and the component's place on
// it. Components are never taken off an object, so the place stays valid while the
// object lives.
template<typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(ObjectRef object, std::uint32_t index)
        : m_object(object)
        , m_index(index)
    {
    }
    explicit ComponentRef(T& component);

    T* get() const;
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const
    {
        T* component = get();
        assert(component && "dereferencing a reference to a missing component");
        return component;
    }

    const ObjectRef& object() const { return m_object; }
    std::uint32_t index() const { return m_index; }

private:
    ObjectRef m_object;
    std::uint32_t m_index = 0;
};

}
