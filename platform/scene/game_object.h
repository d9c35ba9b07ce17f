#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sidethink {

class Animation;
class Canvas;
class CanvasGroup;
class Engine;
class Image;
class RectTransform;
class Text;

// What a move under another parent keeps: where the object is on the screen, or
// where it sits relative to its parent (so it moves with the new one).
enum class ParentPlacement { KeepWorldPosition, KeepLocalPosition };

// The UI components of an object, found once when they are added, because drawing
// and hit-testing ask for them on every object many times a frame.
struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Animation* animation = nullptr;

    // The first of each kind counts, as component<T>() would find it.
    template<typename T>
    static void claim(T*& slot, T& part)
    {
        if (!slot)
            slot = &part;
    }
};

// A node of a scene: a name, an optional tag, an active switch, a place in the
// hierarchy, a position and its components. Objects are made and removed through
// the World, which owns them; an object owns its components.
class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *m_world; }
    Engine& engine() const;
    ObjectRef ref() const { return { *m_world, m_id }; }
    ObjectId id() const { return m_id; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }

    // The object's own switch, and whether it counts in the scene: only when it and
    // every ancestor are switched on. Switching runs the enabled and disabled callbacks.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    GameObject& root();
    const GameObject& root() const;
    // Moves the object under `parent` (or to the top when null).
    void setParent(GameObject* parent, ParentPlacement placement);
    bool isDescendantOf(const GameObject& ancestor) const;

    // Position relative to the parent (in the parent's units), and on the screen.
    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 position);
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    // Uniform scale; a canvas uses it for its scale factor.
    float localScale() const { return m_localScale; }
    void setLocalScale(float scale);
    float worldScale() const;

    // Raised by every placement change, also to the same value and also through a
    // parent; only code lowers it.
    bool placementChanged() const { return m_placementChanged; }
    void setPlacementChanged(bool changed) { m_placementChanged = changed; }

    // Removal happens at the end of the frame, with the children.
    void requestRemoval();
    bool removalRequested() const { return m_removalRequested; }

    // Keeps the object (moved to the top of the hierarchy) across scene loads.
    void keepAcrossSceneLoads();
    bool keptAcrossSceneLoads() const { return m_persistent; }

    // A template's objects are never part of a scene: they only serve to be copied.
    bool isTemplate() const { return m_template; }
    // Part of the game: brought to life, its callbacks run.
    bool isLive() const { return m_live; }

    template<typename T, typename... Args>
    T& addComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        adoptComponent(std::move(component));
        return added;
    }
    // Takes ownership of an already built component (content loading, copies).
    Component& adoptComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    const UiParts& ui() const { return m_ui; }

    template<typename T>
    T* component() const
    {
        for (auto& component : m_components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    // The object first, then each child's subtree before the next child.
    template<typename T>
    T* componentInChildren() const
    {
        if (auto* found = component<T>())
            return found;
        for (GameObject* child : m_children)
            if (auto* found = child->componentInChildren<T>())
                return found;
        return nullptr;
    }
    template<typename T>
    void componentsInChildren(std::vector<T*>& out) const
    {
        for (auto& component : m_components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                out.push_back(found);
        for (GameObject* child : m_children)
            child->componentsInChildren(out);
    }
    // The object first, then each ancestor in turn.
    template<typename T>
    T* componentInParent() const
    {
        for (const GameObject* object = this; object; object = object->m_parent)
            if (auto* found = object->component<T>())
                return found;
        return nullptr;
    }

    // Delivers a named message to every behaviour with a handler of that name on this
    // object, then on each ancestor. Handlers run at once and may change `argument`.
    template<typename Arg>
    void sendMessageUpwards(std::string_view message, Arg& argument)
    {
        sendMessageUpwards(message, std::type_index(typeid(Arg)), &argument);
    }
    void sendMessageUpwards(std::string_view message, std::type_index argumentType, void* argument);

private:
    friend class World;
    void noteUiPart(Component& component);

    World* m_world;
    ObjectId m_id;
    std::string m_name;
    std::string m_tag;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    UiParts m_ui;
    Vec3 m_localPosition;
    float m_localScale = 1;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_placementChanged = true;
    bool m_removalRequested = false;
    bool m_persistent = false;
    bool m_template = false;
    bool m_live = false;
};

// Switches the referenced object on or off; nothing once it is gone.
inline void setActive(const ObjectRef& object, bool active)
{
    if (GameObject* found = object.get())
        found->setActive(active);
}

template<typename T>
ComponentRef<T>::ComponentRef(T& component)
    : m_object(component.owner().ref())
    , m_index(component.indexOnOwner())
{
}

template<typename T>
T* ComponentRef<T>::get() const
{
    GameObject* object = m_object.get();
    if (!object || m_index >= object->components().size())
        return nullptr;
    return dynamic_cast<T*>(object->components()[m_index].get());
}

}
